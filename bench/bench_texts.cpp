/*
 * Builds the judged degree texts during static initialization, before main, and reads the
 * process's resident memory from Linux's /proc.
 */
#include "bench_texts.h"

#include "support/judgement_fixture.h"

#include <QFile>

const QString DefaultText = QStringLiteral("4 1 2 3 2 2 3 2 1");
const QString CompleteText = DegreeText(QList<int>(26, 25));
const QString StarText = QStringLiteral("25 ") + DegreeText(QList<int>(25, 1));
const QString NotGraphicalText = DegreeText(QList<int>(25, 25)) + QStringLiteral(" 24");

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Cutting the six-character label and trimming turns "VmRSS:   5120 kB" into "5120 kB", whose
    // first word gives 5120.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}
