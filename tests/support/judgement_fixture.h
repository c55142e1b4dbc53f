#pragma once
// Judging degree texts in a main window nobody looks at: the window is
// created but not shown, and the not-graphical message is recorded instead of
// waiting in a modal box.

#include "platform/dialogs.h"
#include "window/form_graphical.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class JudgementWindow {
public:
    JudgementWindow();
    ~JudgementWindow();

    // Types text into EditJisuu and judges it as the judge button does.
    // Errors of the judgement pass through to the caller.
    void Judge(const QString& text);

    // The same, but an error of the judgement is caught and named.
    struct Failure {
        QString kind;      // ERangeError, EIntOverflow or EJisuuError
        QString message;
    };
    std::optional<Failure> JudgeCatching(const QString& text);

    TFormGraphical& Form() { return *form_; }
    QStringList ProcessLines() const;
    QStringList MatrixLines() const;
    // Messages shown since the last judgement began.
    const QStringList& Messages() const { return messages_; }

private:
    std::unique_ptr<TFormGraphical> form_;
    MessageSeam previousSeam_;
    QStringList messages_;
};

// A degree line read back: the letters and the degrees of its positions.
struct DegreeLine {
    QString letters;
    QList<int> degrees;
};
DegreeLine ParseDegreeLine(const QString& line);

// The typed degrees of a text of numbers and spaces.
QList<int> Degrees(const QString& text);
QString DegreeText(const QList<int>& degrees);

// Ones and spaces, "1 1 1 …", exactly length UTF-16 code units long: a text
// of the length wanted, whatever the limit it tests.
QString OnesText(qsizetype length);

// The first degree line of typed degrees, built field by field.
QString DegreeLineOf(const QList<int>& degrees);

// The Erdős–Gallai test, written apart from the judgement so as to check it:
// a non-empty sequence is graphical when its sum is even and, sorted
// non-increasing, for every k the k largest degrees sum to at most
// k(k-1) + the sum of min(d, k) over the rest.
bool ErdosGallai(QList<int> degrees);
