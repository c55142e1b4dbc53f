#pragma once
// How much text the window's editable texts take, and what a user is told
// when an edit would go beyond it (see platform/length_guard.h).

#include "platform/length_guard.h"

#include <QString>

// The longest texts the text box and each listing take, in UTF-16 code
// units, and how many characters inserted and removed the undo history of
// each may hold before it is dropped. A hundred times what 26 degrees need,
// and twice the longest process listing; in scripts whose shaping costs
// most, such as Hangul and Devanagari, a line of this length still takes a
// twentieth of a second to lay out, which Qt does for every key.
inline constexpr qsizetype MaxDegreeTextLength = 10'000;
inline constexpr qsizetype MaxListingLength = 10'000;
inline constexpr qsizetype UndoHistoryBudget = 4 * 10'000;

// How many emoji (characters drawn from a colour face) each editable text
// takes. Qt decodes each one again at every key and blink, about a third of
// a millisecond for each; at this many a paste and a key still answer within
// a tenth of a second, in the text box as in the listings.
inline constexpr qsizetype MaxColorGlyphs = 100;

// What an edit that was refused would have made too large.
enum class Refused { Length, Emoji };

// The message shown when an edit is refused that would make the text of the
// control named name `attempted` code units long, or put `attempted` emoji
// into it, against a limit of `limit`.
QString RefusalMessage(const QString& name, Refused what, qsizetype limit, qsizetype attempted);

// The limits of an editable text of maxLength code units, whose messages
// name it by name.
TextLengthLimit TextLimitFor(const QString& name, qsizetype maxLength);
