#include "judgement/reading.h"

#include "foundation/code_points.h"
#include "judgement/degree_table.h"
#include "views/listings.h"
#include "window/form_graphical.h"

#include <QLineEdit>

#include <algorithm>
#include <iterator>

namespace {

bool isSpace(QChar c) { return c == u' '; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

qsizetype skipSpaces(const QString& text, qsizetype from)
{
    while (from < text.size() && isSpace(text[from]))
        ++from;
    return from;
}

struct CodeRange {
    char32_t first;
    char32_t last;
};

bool within(const auto& ranges, char32_t code)
{
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [code](const CodeRange& range) { return range.first <= code && code <= range.last; });
}

// Characters that a font need not draw at all (Unicode's
// Default_Ignorable_Code_Point), and the spaces (White_Space).
constexpr CodeRange DefaultIgnorable[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};
constexpr CodeRange WhiteSpace[] = {
    {0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680},
    {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};
// Symbols that are drawn blank: the empty Braille cell and the musical null
// notehead. (The blank Hangul letters are default ignorable.)
constexpr CodeRange BlankSymbols[] = {{0x2800, 0x2800}, {0x1D159, 0x1D159}};

// Whether the character would leave the brackets of the message looking
// empty, or hold only a mark that belongs on the character before it.
bool drawsNoMark(char32_t code)
{
    if (within(DefaultIgnorable, code) || within(WhiteSpace, code) || within(BlankSymbols, code))
        return true;
    switch (QChar::category(code)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

QString NameOfCharacter(const QString& text, qsizetype at)
{
    const auto [code, length] = CodePointAt(text, at);
    // The two that slip in most often get the words a student knows.
    if (code == U'\u3000')
        return QStringLiteral("全角スペース");
    if (code == U'\t')
        return QStringLiteral("タブ");
    if (drawsNoMark(code))
        return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QChar(u'0')).toUpper();
    return text.mid(at, length);
}

Int GetNumber(QString& text)
{
    qsizetype i = skipSpaces(text, 0);
    Int result = 0;
    while (i < text.size() && isDigit(text[i])) {
        result = result * 10 + Int(text[i].unicode() - u'0');
        ++i;
    }
    text.remove(0, i);
    return result;
}

void ReadJisuu()
{
    QString text = FormGraphical->EditJisuu->text();
    VertexCount = 0;
    for (;;) {
        text.remove(0, skipSpaces(text, 0));
        if (text.isEmpty())
            break;
        if (!isDigit(text[0]))
            throw EJisuuError(QStringLiteral("半角の数字と空白以外の文字「%1」があります").arg(NameOfCharacter(text, 0)));
        if (VertexCount == MaxVertices)
            throw EJisuuError(QStringLiteral("頂点は26個以下にしてください"));
        VertexCount = VertexCount + 1;
        const Int k = VertexCount;
        const Int value = GetNumber(text);
        Jisuu[k] = value;
        Order[k] = k;
    }
    ShowJisuu();
}
