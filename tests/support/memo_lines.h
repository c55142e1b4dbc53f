#pragma once
// A listing's text as the window writes it (see AddLine): every line ended
// by a line break.

#include <QStringList>

class QPlainTextEdit;

// The lines of the listing, without their line breaks.
QStringList MemoLines(const QPlainTextEdit* memo);
