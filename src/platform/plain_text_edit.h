#pragma once
// A plain text edit that takes a paste of nothing: data without any format,
// as an empty clipboard offers, holds nothing to paste and is not handed to
// Qt, which reads its first format without asking whether there is one
// (docs/qt-workarounds.md). What is pasted or dropped is only ever the
// data's plain text.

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
