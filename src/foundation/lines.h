#pragma once
// A listing's text as a list of lines, each ended by a line break, the way the
// listings of the window are written: appending an empty line still adds a
// line, and a listing that was cleared holds no line at all.

#include <QStringList>

class QPlainTextEdit;

// Adds text as a new last line.
void AddLine(QPlainTextEdit* memo, const QString& text);

// The lines of the listing, without their line breaks.
QStringList MemoLines(const QPlainTextEdit* memo);
