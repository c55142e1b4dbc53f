#pragma once
// A plain text edit that survives a paste of nothing. Qt 6.4 reads the first
// format of pasted data without asking whether it has one, and so a paste
// while nothing has been copied in the session (an empty clipboard offers
// no format) crashed the program. Such data holds nothing to paste. What
// is pasted or dropped is only ever the data's plain text.

#include <QPlainTextEdit>

class PlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
