// The length guard of a plain text edit.

#include "platform/length_guard_base.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// A plain text edit takes its mouse and drop events on its viewport, and
// its document tells every change with the characters it removed and added.
class PlainTextEditGuard : public LengthGuard {
public:
    PlainTextEditGuard(QPlainTextEdit* edit, TextLengthLimit limit)
        : LengthGuard(edit, std::move(limit)), edit_(edit), viewport_(edit->viewport())
    {
        edit->installEventFilter(this);
        edit->viewport()->installEventFilter(this);
        connect(edit->document(), &QTextDocument::contentsChange, this,
                [this](int, int removed, int added) { noteEdit(qsizetype(removed) + added); });
    }

protected:
    QString text() const override { return edit_->toPlainText(); }
    // Without the last paragraph's end, which the document always holds.
    qsizetype textLength() const override { return edit_->document()->characterCount() - 1; }
    QString selectedText() const override { return edit_->textCursor().selectedText(); }
    qsizetype selectionLength() const override
    {
        const QTextCursor cursor = edit_->textCursor();
        return cursor.selectionEnd() - cursor.selectionStart();
    }
    bool readOnly() const override { return edit_->isReadOnly(); }
    bool isSurface(QObject* watched) const override { return watched == viewport_; }
    QMenu* standardMenu(const QPoint& at) override
    {
        return edit_->createStandardContextMenu(edit_->viewport()->mapFromGlobal(at));
    }
    void pasteClipboard() override { edit_->paste(); }

    // Turning undo off empties the history and lets the document give back
    // the memory of the texts it held.
    void dropUndoHistory() override
    {
        edit_->setUndoRedoEnabled(false);
        edit_->setUndoRedoEnabled(true);
    }

private:
    QPlainTextEdit* edit_;
    QWidget* viewport_;
};

} // namespace

void LimitLength(QPlainTextEdit* edit, TextLengthLimit limit)
{
    new PlainTextEditGuard(edit, std::move(limit));
}
