#include "judgement/reading.h"

#include "judgement/degree_table.h"
#include "platform/lines.h"
#include "window/form_graphical.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

bool isSpace(QChar c) { return c == u' '; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

qsizetype skipSpaces(const QString& text, qsizetype from)
{
    while (from < text.size() && isSpace(text[from]))
        ++from;
    return from;
}

// How a character that the reading does not accept is named in its message:
// as typed, or by its code where it would show nothing.
QString nameOfCharacter(const QString& text, qsizetype at)
{
    char32_t code = text[at].unicode();
    qsizetype length = 1;
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        code = QChar::surrogateToUcs4(text[at], text[at + 1]);
        length = 2;
    }
    switch (QChar::category(code)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QChar(u'0')).toUpper();
    default:
        return text.mid(at, length);
    }
}

} // namespace

Int GetNumber(QString& text)
{
    qsizetype i = skipSpaces(text, 0);
    Int result = 0;
    while (i < text.size() && isDigit(text[i])) {
        result = result * 10 + Int(text[i].unicode() - u'0');
        ++i;
    }
    text.remove(0, i);
    return result;
}

void ReadJisuu()
{
    QString text = FormGraphical->EditJisuu->text();
    VertexCount = 0;
    for (;;) {
        text.remove(0, skipSpaces(text, 0));
        if (text.isEmpty())
            break;
        if (!isDigit(text[0]))
            throw EJisuuError(QStringLiteral("半角の数字と空白以外の文字「%1」があります").arg(nameOfCharacter(text, 0)));
        if (VertexCount == MaxVertices)
            throw EJisuuError(QStringLiteral("頂点は26個以下にしてください"));
        VertexCount = VertexCount + 1;
        const Int k = VertexCount;
        const Int value = GetNumber(text);
        Jisuu[k] = value;
        Order[k] = k;
    }
    ShowJisuu();
}

void ShowJisuu()
{
    QString line;
    for (Int p = 1; p <= VertexCount; ++p) {
        const Int v = Order[p];
        line += QStringLiteral("%1(%2)").arg(QString(VertexLabel(v)), 3).arg(Jisuu[v].value(), 2);
    }
    AddLine(FormGraphical->MemoProcess, line);
}
