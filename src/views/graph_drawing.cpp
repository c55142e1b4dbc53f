#include "views/graph_drawing.h"

#include "judgement/degree_table.h"
#include "platform/shipped_fonts.h"

#include <QPoint>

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

} // namespace

void DrawGraphOn(Canvas& canvas, QSize size, const DrawnGraph& graph, TColor background)
{
    const Int width = size.width();
    const Int height = size.height();
    const Int vertexCount = graph.VertexCount;

    canvas.SetPenColor(background);
    canvas.SetBrushColor(background);
    canvas.Rectangle(0, 0, width.value(), height.value());

    const Int cx = width / 2;
    const Int cy = height / 2;
    const Int r = height / 3;
    const Int labelRadius = r + 16;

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
        const Int labelY = RoundToInt(cy.value() - labelRadius.value() * s - 15);
        const Int labelX = RoundToInt(cx.value() - labelRadius.value() * c - 10);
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
