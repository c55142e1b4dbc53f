#include "platform/color_glyphs.h"

#include "foundation/code_points.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace {

// Whether a face draws its glyphs as pictures: colour bitmaps (CBLC with
// CBDT, or Apple's sbix), colour layers (COLR) or SVG. Asked once for each
// face; the tables of pictures themselves are large, so only the small ones
// are read where there is a choice.
bool isColorFace(const QRawFont& face)
{
    static QHash<QString, bool> known;
    const QString key = face.familyName() + u'\n' + face.styleName();
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    bool color = false;
    for (const char* tag : {"CBLC", "COLR", "sbix", "SVG "})
        color = color || !face.fontTable(tag).isEmpty();
    known.insert(key, color);
    return color;
}

// Whether Qt draws the code point from a colour face in `font`. Only a
// character of no script of its own can be: emoji and other symbols, which
// Qt takes from whichever face has them, and marks that take the script of
// the character before them, such as the keycap of "1️⃣". Anything else is a
// letter or a mark of a script, drawn from a text face.
bool drawnInColor(const QFont& font, char32_t code, QHash<char32_t, bool>& known)
{
    const QChar::Script script = QChar::script(code);
    if (code < 0x80 || (script != QChar::Script_Common && script != QChar::Script_Inherited))
        return false;
    const auto found = known.constFind(code);
    if (found != known.constEnd())
        return *found;
    QTextLayout layout(QString::fromUcs4(&code, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool color = false;
    for (const QGlyphRun& run : layout.glyphRuns())
        color = color || isColorFace(run.rawFont());
    known.insert(code, color);
    return color;
}

// Calls `each(at, code)` for the code points of `text`, with where each
// begins, until it returns true; returns whether one did.
template <typename Each>
bool anyCodePoint(QStringView text, Each each)
{
    for (qsizetype at = 0; at < text.size();) {
        const auto [code, length] = CodePointAt(text, at);
        if (each(at, code))
            return true;
        at += length;
    }
    return false;
}

bool onlyRegionalIndicators(QStringView character)
{
    return !anyCodePoint(character, [](qsizetype, char32_t code) { return code < 0x1F1E6 || code > 0x1F1FF; });
}

} // namespace

qsizetype CountColorGlyphs(const QFont& font, QStringView text)
{
    static QHash<QString, QHash<char32_t, bool>> knownByFont;
    QHash<char32_t, bool>& known = knownByFont[font.key()];

    // Most texts have none: they are counted without looking for where each
    // character a reader sees begins.
    const auto color = [&](qsizetype, char32_t code) { return drawnInColor(font, code, known); };
    qsizetype first = -1;
    if (!anyCodePoint(text, [&](qsizetype at, char32_t code) { return color(first = at, code); }))
        return 0;

    qsizetype count = 0;
    // Regional indicators are counted here, two in a row to a flag: Qt's
    // graphemes pair them wrongly after another character
    // (docs/qt-workarounds.md).
    qsizetype indicators = 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData(), int(text.size()));
    graphemes.setPosition(int(first));
    for (qsizetype start = first; start < text.size();) {
        const qsizetype end = graphemes.toNextBoundary();
        const QStringView character = text.sliced(start, end - start);
        if (onlyRegionalIndicators(character)) {
            if (anyCodePoint(character, color))
                indicators += character.size() / 2;
        } else {
            count += (indicators + 1) / 2 + anyCodePoint(character, color);
            indicators = 0;
        }
        start = end;
    }
    count += (indicators + 1) / 2;
    return count;
}
