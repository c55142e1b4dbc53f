#include "views/graph_drawing.h"

#include "judgement/degree_table.h"
#include "platform/shipped_fonts.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Families for the label face, best first: the Mincho face the picture was
// designed with, then its free counterpart, then any serif face.
const QStringList& labelFont()
{
    static const QStringList families = FamiliesFor(QStringLiteral("明朝"), {MinchoFace().standIn, QStringLiteral("serif")});
    return families;
}
constexpr int LabelHeight = 32;
constexpr int LabelWidth = 32;
// A label's point lies this far outside the circle; its cell's corner this
// far left of and above the point.
constexpr int LabelDistance = 16;
constexpr QPoint LabelCorner(10, 15);
constexpr int LabelMargin = 2;

// The circle's centre and radius in a picture of size.
struct Circle {
    Int cx, cy, r;
};
Circle circleIn(QSize size)
{
    const Int height = size.height();
    return {Int(size.width()) / 2, height / 2, height / 3};
}

} // namespace

void DrawGraphOn(Canvas& canvas, QSize size, const DrawnGraph& graph, TColor background)
{
    const Int width = size.width();
    const Int height = size.height();
    const Int vertexCount = graph.VertexCount;

    canvas.SetPenColor(background);
    canvas.SetBrushColor(background);
    canvas.Rectangle(0, 0, width.value(), height.value());

    const auto [cx, cy, r] = circleIn(size);
    const Int labelRadius = r + LabelDistance;

    canvas.SetPenColor(clBlue);
    canvas.SetFontName(labelFont());
    canvas.SetFontHeight(LabelHeight);
    canvas.SetFontColor(clBlue);

    const double step = static_cast<double>(2 * std::numbers::pi_v<long double> / vertexCount.value());
    double theta = std::numbers::pi / 2;
    CheckedArray<QPoint, MaxVertices + 1> points;
    for (Int k = 1; k <= vertexCount; ++k) {
        const long double c = std::cos(static_cast<long double>(theta));
        const long double s = std::sin(static_cast<long double>(theta));

        // The label first: its opaque box, a full character cell high, would
        // otherwise cover the dot of a vertex at the top of the circle.
        canvas.SetBrushColor(background);
        const Int labelY = RoundToInt(cy.value() - labelRadius.value() * s - LabelCorner.y());
        const Int labelX = RoundToInt(cx.value() - labelRadius.value() * c - LabelCorner.x());
        canvas.TextOut(labelX.value(), labelY.value(), QString(VertexLabel(k)));

        canvas.SetBrushColor(clBlue);
        const Int x = RoundToInt(cx.value() - r.value() * c);
        const Int y = RoundToInt(cy.value() - r.value() * s);
        points[k] = QPoint(x.value(), y.value());
        canvas.Ellipse((x - 2).value(), (y - 2).value(), (x + 2).value(), (y + 2).value());
        theta += step;
    }

    canvas.SetPenColor(clRed);
    for (const auto& [i, j] : graph.Edges) {
        canvas.MoveTo(points[i].x(), points[i].y());
        canvas.LineTo(points[j].x(), points[j].y());
    }
}

QRect WholeGraphBounds(QSize size)
{
    const auto [cx, cy, r] = circleIn(size);
    const int out = (r + LabelDistance).value();
    const QRect centres(cx.value() - out, cy.value() - out, 2 * out + 1, 2 * out + 1);
    return centres.adjusted(-LabelCorner.x(), -LabelCorner.y(), LabelWidth - 1 - LabelCorner.x(),
                            LabelHeight - 1 - LabelCorner.y())
        .adjusted(-LabelMargin, -LabelMargin, LabelMargin, LabelMargin);
}

bool ShowsWholeGraph(QSize size)
{
    return QRect(QPoint(), size).contains(WholeGraphBounds(size));
}

namespace {

// Heights are searched up to this; no screen gives a picture higher.
constexpr int HighestSearched = 8192;

} // namespace

int LowestWholePicture()
{
    static const int lowest = [] {
        // The width does not matter for the height: one wide enough for all.
        int lowest = HighestSearched;
        while (lowest > 0 && ShowsWholeGraph(QSize(4 * HighestSearched, lowest - 1)))
            --lowest;
        return lowest;
    }();
    return lowest;
}

int HighestWholePicture(int width)
{
    for (int height = std::min(HighestSearched, 2 * width); height > 0; --height) {
        const QRect bounds = WholeGraphBounds(QSize(width, height));
        if (bounds.left() >= 0 && bounds.right() < width)
            return height;
    }
    return 0;
}
