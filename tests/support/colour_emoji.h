#pragma once
// Emoji for tests of colour faces, and the face they need.

#include "platform/colour_glyphs.h"

#include <QFont>
#include <QString>
#include <QtTest>

// An emoji that a colour face draws and no text face has, and the flag of
// Japan: two code points, which a reader sees as one emoji.
inline const QString SmilingEmoji = QStringLiteral("\U0001F970");
inline const QString FlagOfJapan = QStringLiteral("\U0001F1EF\U0001F1F5");

// Stops a test where no colour face draws the emoji in `font`: skipped under
// Wine, whose faces have none, and failed elsewhere, where the test set
// installs one.
#ifdef Q_OS_WIN
#define REQUIRE_COLOUR_EMOJI(font)                                                                                     \
    if (CountColourGlyphs(font, SmilingEmoji + FlagOfJapan) != 2)                                                      \
    QSKIP("no face of Wine's has an emoji")
#else
#define REQUIRE_COLOUR_EMOJI(font)                                                                                     \
    QVERIFY2(CountColourGlyphs(font, SmilingEmoji + FlagOfJapan) == 2,                                                 \
             "a colour emoji face must be installed for this test (package fonts-noto-color-emoji)")
#endif
