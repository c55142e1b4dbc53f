#pragma once
// A plain text edit that survives a paste of nothing. Qt 6.4 reads the first
// format of pasted data without asking whether it has one, and so a paste
// while nothing has been copied in the session (an empty clipboard offers
// no format) crashed the program. Such data holds nothing to paste. What
// is pasted or dropped is only ever the data's plain text.

#include <QPlainTextEdit>

// Adds text as a new last line, ended by a line break, as the listings are
// written: appending an empty line still adds a line, and a listing that was
// cleared holds no line at all.
void AddLine(QPlainTextEdit* memo, const QString& text);

class PlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
