#include "bench_texts.h"

QString Repeated(const QString& number, int times)
{
    QStringList numbers;
    for (int i = 0; i < times; ++i)
        numbers.append(number);
    return numbers.join(QChar(u' '));
}

const QString DefaultText = QStringLiteral("4 1 2 3 2 2 3 2 1");
const QString CompleteText = Repeated(QStringLiteral("25"), 26);
const QString StarText = QStringLiteral("25 ") + Repeated(QStringLiteral("1"), 25);
const QString NotGraphicalText = Repeated(QStringLiteral("25"), 25) + QStringLiteral(" 24");
