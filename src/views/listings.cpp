/*
 * Formats the degree table as text for the form's two memos; FormGraphical must already be set.
 */
#include "views/listings.h"

#include "judgement/degree_table.h"
#include "platform/plain_text_edit.h"
#include "window/form_graphical.h"

#include <QPlainTextEdit>

void ShowJisuu()
{
    QString line;
    for (Int p = 1; p <= VertexCount; ++p) {
        // Jisuu is indexed by vertex, not position, so Order translates first.
        const Int v = Order[p];
        // Fixed widths align successive lines: A with degree 4 gives "  A( 4)".
        line += QStringLiteral("%1(%2)").arg(QString(VertexLabel(v)), 3).arg(Jisuu[v].value(), 2);
    }
    AddLine(FormGraphical->MemoProcess, line);
}

void ShowMatrix()
{
    QPlainTextEdit* memo = FormGraphical->MemoMatrix;
    memo->clear();
    for (Int r = 1; r <= VertexCount; ++r) {
        QString line;
        for (Int c = 1; c <= VertexCount; ++c)
            line += QStringLiteral("%1").arg(Adjacency[r][c].value(), 2);
        AddLine(memo, line);
    }
}
