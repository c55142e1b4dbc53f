#include "support/character_names.h"

#include "foundation/code_points.h"

#include <unicode/uchar.h>

namespace {

// Whether the character draws no visible mark of its own: one that a font
// need not draw (Default_Ignorable_Code_Point), a space (White_Space), a
// control, format, private-use, surrogate or unassigned code point, a
// separator, a mark that belongs on the character before it, or a symbol
// drawn blank.
bool drawsNoMark(char32_t code)
{
    // Characters newer than Qt's own Unicode tables show as unassigned there.
    if (QChar::unicodeVersion(code) == QChar::Unicode_Unassigned)
        return true;
    if (u_hasBinaryProperty(UChar32(code), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)
        || u_hasBinaryProperty(UChar32(code), UCHAR_WHITE_SPACE))
        return true;
    switch (u_charType(UChar32(code))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
        return true;
    default:
        // BRAILLE PATTERN BLANK and MUSICAL SYMBOL NULL NOTEHEAD.
        return code == 0x2800 || code == 0x1D159;
    }
}

} // namespace

QString ExpectedNameOfCharacter(const QString& text, qsizetype at)
{
    const auto [code, length] = CodePointAt(text, at);
    if (code == 0x3000)
        return QStringLiteral("全角スペース");
    if (code == 0x0009)
        return QStringLiteral("タブ");
    if (drawsNoMark(code))
        return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QChar(u'0')).toUpper();
    return text.mid(at, length);
}
