#pragma once
// How the reading must name a character that it does not accept, worked out
// apart from the reading: from ICU's Unicode data, not from its tables.

#include <QString>

// The name of the character at text[at] (a whole surrogate pair where one
// stands there): 全角スペース for U+3000, タブ for U+0009, its code U+XXXX
// where it draws no visible mark of its own, and the character as typed
// otherwise.
QString ExpectedNameOfCharacter(const QString& text, qsizetype at);
