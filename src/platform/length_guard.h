#pragma once
// Keeps an editable text quick and small whatever is pasted into it.
//
// Qt lays out a line of text whole again on every key press and paints it on
// every blink of the cursor, and it keeps an undo entry for every character
// that an edit inserts or removes. With a text of a million characters each
// of these takes a noticeable part of a second and every paste adds tens of
// megabytes. So a guarded text takes texts up to a limit: an edit that would
// make the text longer is refused as a whole, with a message, and the text
// stays as it was. Nothing is ever cut off, since a shortened text could read
// as something else. The undo history is dropped once the edits it holds add
// up to the budget.
//
// Characters that Qt draws from a colour face, emoji above all, cost far more
// than others (see platform/color_glyphs.h), so a guarded text also takes
// only so many of them, refused and told in the same way.
//
// Every way a user brings text in is measured before Qt sees it: typed keys,
// pastes by keys, by X11's middle button and by the context menu, drops, and
// an input method's commit. A line edit's validator stops anything else, and
// a text set from elsewhere over a limit is put back.

#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;

struct TextLengthLimit {
    // The longest text taken, in UTF-16 code units.
    qsizetype MaxLength = 0;
    // How many characters inserted and removed the undo history may hold
    // before it is dropped.
    qsizetype UndoBudget = 0;
    // The message shown when an edit that would make the text `attempted`
    // code units long is refused.
    std::function<QString(qsizetype attempted)> Refusal;
    // The most characters drawn from a colour face that the text takes,
    // and the message shown when an edit that would make them `attempted`
    // is refused.
    qsizetype MaxColorGlyphs = 0;
    std::function<QString(qsizetype attempted)> ColorRefusal;
};

// A line edit also loses Qt's own length limit, which would cut a longer text
// short without a word.
void LimitLength(QLineEdit* edit, TextLengthLimit limit);
void LimitLength(QPlainTextEdit* edit, TextLengthLimit limit);
