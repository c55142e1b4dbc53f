#pragma once
// The code points of a UTF-16 text: a surrogate pair is the one code point
// it encodes, and a surrogate without its partner stands for itself.

#include <QStringView>

struct CodePoint {
    char32_t Code = 0;
    qsizetype Length = 0;   // in UTF-16 code units: 1 or 2
};

// The code point that begins at `at`, which lies within text.
inline CodePoint CodePointAt(QStringView text, qsizetype at)
{
    const QChar first = text[at];
    if (first.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(first, text[at + 1]), 2};
    return {first.unicode(), 1};
}
