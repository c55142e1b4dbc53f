#include "support/memo_lines.h"

#include <QPlainTextEdit>

QStringList MemoLines(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QChar(u'\n'));
    // A break that ends the text closes the last line; it opens no new one.
    if (text.endsWith(QChar(u'\n')))
        lines.removeLast();
    return lines;
}
