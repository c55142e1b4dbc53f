#pragma once
// Which characters of a text Qt draws from a colour face, such as the emoji
// of Noto Color Emoji or Segoe UI Emoji.
//
// A colour face holds its glyphs as pictures. Qt 6.4 keeps no glyph of a
// scaled picture face in its cache, so it decodes every such glyph again
// whenever it lays out the text and whenever it paints it: about a third of
// a millisecond for each, at every key and every blink of the cursor. A line
// of a few thousand emoji then holds the window for a second or more.

#include <QString>

class QFont;

// How many characters of `text`, as a reader counts them (an emoji with its
// skin tone, a flag or a family is one), are drawn from a colour face when
// the text is set in `font`. Each code point is looked up once in the
// program's life for each font; after that a text is counted without laying
// it out.
qsizetype CountColorGlyphs(const QFont& font, QStringView text);
