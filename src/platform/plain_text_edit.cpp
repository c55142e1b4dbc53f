#include "platform/plain_text_edit.h"

#include <QMimeData>

bool PlainTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->formats().isEmpty())
        QPlainTextEdit::insertFromMimeData(source);
}
