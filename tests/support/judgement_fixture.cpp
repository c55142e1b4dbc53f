/*
 * Drives the real window through its text box and judge handler, and reads the verdict back from
 * the listings and the recorded messages. The free functions convert between degrees, typed text
 * and listing lines, and give an independent answer to compare with.
 */
#include "support/judgement_fixture.h"

#include "judgement/reading.h"
#include "support/memo_lines.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <numeric>

JudgementWindow::JudgementWindow()
    : form_(CreateFormGraphical()),
      previousSeam_(SetMessageSeam([this](const QString& text) { messages_.append(text); }))
{
}

JudgementWindow::~JudgementWindow()
{
    // The installed handler captures this, so it must be gone before messages_ is destroyed.
    SetMessageSeam(previousSeam_);
}

void JudgementWindow::Judge(const QString& text)
{
    // What the event loop would have delivered between two presses; left
    // alone, posted events pile up over many judgements.
    QCoreApplication::sendPostedEvents();
    // Cleared after the posted events, so a message they raise is not counted for this judgement.
    messages_.clear();
    form_->EditJisuu->setText(text);
    form_->ButtonJudgeClick();
}

std::optional<JudgementWindow::Failure> JudgementWindow::JudgeCatching(const QString& text)
{
    try {
        Judge(text);
    } catch (const ERangeError& error) {
        return Failure{QStringLiteral("ERangeError"), error.Message()};
    } catch (const EIntOverflow& error) {
        return Failure{QStringLiteral("EIntOverflow"), error.Message()};
    } catch (const EJisuuError& error) {
        return Failure{QStringLiteral("EJisuuError"), error.Message()};
    }
    // Empty means only that none of the three errors was thrown; a sequence that is not graphical
    // also ends here.
    return std::nullopt;
}

QStringList JudgementWindow::ProcessLines() const
{
    return MemoLines(form_->MemoProcess);
}

QStringList JudgementWindow::MatrixLines() const
{
    return MemoLines(form_->MemoMatrix);
}

DegreeLine ParseDegreeLine(const QString& line)
{
    DegreeLine parsed;
    // Each field is seven characters: two spaces, the letter, and the degree in two columns
    // between parentheses. "  A( 3)  B(12)" gives AB and 3, 12; an incomplete field at the end is
    // dropped.
    for (qsizetype at = 0; at + 7 <= line.size(); at += 7) {
        parsed.letters += line[at + 2];
        parsed.degrees.append(line.mid(at + 4, 2).trimmed().toInt());
    }
    return parsed;
}

QList<int> Degrees(const QString& text)
{
    QList<int> degrees;
    for (const QString& number : text.split(QChar(u' '), Qt::SkipEmptyParts))
        degrees.append(number.toInt());
    return degrees;
}

QString DegreeText(const QList<int>& degrees)
{
    QStringList numbers;
    for (int degree : degrees)
        numbers.append(QString::number(degree));
    return numbers.join(QChar(u' '));
}

QString OnesText(qsizetype length)
{
    // One pair more than needed covers odd lengths: 5 repeats three pairs and cuts "1 1 1 " to "1
    // 1 1". An even length ends in a space.
    QString text = QStringLiteral("1 ").repeated(length / 2 + 1);
    text.truncate(length);
    return text;
}

QString DegreeLineOf(const QList<int>& degrees)
{
    QString line;
    for (int v = 1; v <= degrees.size(); ++v)
        line += QStringLiteral("  ") + QChar(u'@' + v) + QStringLiteral("(%1)").arg(degrees[v - 1], 2);
    return line;
}

bool ErdosGallai(QList<int> degrees)
{
    if (degrees.isEmpty())
        return false;
    std::sort(degrees.begin(), degrees.end(), std::greater<>());
    if (std::accumulate(degrees.begin(), degrees.end(), 0) % 2 != 0)
        return false;
    const qsizetype n = degrees.size();
    long left = 0;
    // For 3 3 1 1 the sum 8 is even, and k = 1 passes with 3 against 0 + 3. At k = 2, 6 exceeds 2
    // + 1 + 1, so the answer is false.
    for (qsizetype k = 1; k <= n; ++k) {
        left += degrees[k - 1];
        long right = k * (k - 1);
        for (qsizetype i = k; i < n; ++i)
            right += std::min<long>(degrees[i], k);
        if (left > right)
            return false;
    }
    return true;
}
