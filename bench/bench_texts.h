#pragma once
// Degree texts the benchmarks and the soak run judge.

#include <QString>
#include <QStringList>

// The default text of the text box: 9 vertices, graphical.
extern const QString DefaultText;
// 26 vertices of degree 25: the complete graph, the most work a graphical text can give.
extern const QString CompleteText;
// One vertex of degree 25 and 25 of degree 1: a star.
extern const QString StarText;
// 25 vertices of degree 25 and one of 24: an odd sum, found out only at the last step.
extern const QString NotGraphicalText;

// The resident memory of this process in KiB, or -1 where /proc cannot tell.
long ResidentKiB();
