#pragma once
// Emoji for tests of colour faces, and the face they need.

#include "platform/color_glyphs.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QtTest>

// An emoji that a colour face draws and no text face has, and the flag of
// Japan: two code points, which a reader sees as one emoji.
inline const QString SmilingEmoji = QStringLiteral("\U0001F970");
inline const QString FlagOfJapan = QStringLiteral("\U0001F1EF\U0001F1F5");

// Stops a test where no colour emoji face is installed: skipped under Wine,
// whose faces have none, and failed elsewhere, where the test set installs
// one. The face is asked for by name, not through the count under test.
#ifdef Q_OS_WIN
#define REQUIRE_COLOR_EMOJI_FACE()                                                                                    \
    if (!QFontDatabase::hasFamily(QStringLiteral("Segoe UI Emoji")))                                                   \
    QSKIP("no face of Wine's has an emoji")
#else
#define REQUIRE_COLOR_EMOJI_FACE()                                                                                    \
    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("Noto Color Emoji")),                                             \
             "a colour emoji face must be installed for this test (package fonts-noto-color-emoji)")
#endif
