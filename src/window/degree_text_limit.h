#pragma once
// Keeps the degree text box quick and small whatever is pasted into it.
//
// A QLineEdit lays its whole text out again on every key press and paints
// the whole line on every blink of its cursor, and it keeps an undo entry
// for every character that an edit inserts or removes. With a text of a
// million characters each of these takes a noticeable part of a second and
// every paste adds tens of megabytes. A degree text needs at most a few
// hundred characters, so the box takes texts up to a limit far above that:
// an edit that would make the text longer is refused as a whole, with a
// message, and the text stays as it was. Nothing is ever cut off, since a
// shortened text could read as other degrees. The undo history is dropped
// once the edits it holds add up to a few times the limit.

#include <QtGlobal>

class QLineEdit;
class QString;

// The longest text the box takes, in UTF-16 code units. A hundred times what
// 26 degrees need; in scripts whose shaping costs most, such as Hangul and
// Devanagari, a text of this length still takes a tenth of a second to lay
// out, which Qt does for every key.
inline constexpr qsizetype MaxDegreeTextLength = 10'000;

// How many characters inserted and removed the undo history may hold before
// it is dropped.
inline constexpr qsizetype UndoHistoryBudget = 4 * MaxDegreeTextLength;

// Puts the limit and the undo budget on the box.
void LimitDegreeText(QLineEdit* edit);

// The message shown when an edit that would make the text `attempted` code
// units long is refused.
QString DegreeTextTooLongMessage(qsizetype attempted);
