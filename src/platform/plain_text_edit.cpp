#include "platform/plain_text_edit.h"

#include <QMimeData>
#include <QTextCursor>

void AddLine(QPlainTextEdit* memo, const QString& text)
{
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text + QChar(u'\n'));
}

bool PlainTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
}

// The text alone, as Qt inserts it into a plain text edit, also where the
// data offers Markdown first, which Qt would insert as formatted
// (docs/qt-workarounds.md).
void PlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    insertPlainText(source->text());
    ensureCursorVisible();
}
