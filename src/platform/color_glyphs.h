#pragma once
// Which characters of a text Qt draws from a colour face, such as the emoji
// of Noto Color Emoji or Segoe UI Emoji.
//
// A colour face holds its glyphs as pictures, and Qt keeps no glyph of a
// scaled picture face in its cache (docs/qt-workarounds.md): it decodes
// every such glyph again whenever it lays out or paints the text, about a
// third of a millisecond for each, at every key and every blink of the
// cursor. So the guarded texts take only so many of them.

#include <QString>

class QFont;

// How many characters of `text`, as a reader counts them (an emoji with its
// skin tone, a flag or a family is one), are drawn from a colour face when
// the text is set in `font`. Each code point is looked up once in the
// program's life for each font; after that a text is counted without laying
// it out.
qsizetype CountColorGlyphs(const QFont& font, QStringView text);
