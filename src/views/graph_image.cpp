#include "views/graph_image.h"

#include "judgement/degree_table.h"
#include "platform/application.h"
#include "platform/placement.h"
#include "window/form_graphical.h"

#include <QAccessible>
#include <QPainter>

#include <cmath>

namespace {

QString sizeInWords(const DrawnGraph& graph)
{
    return QStringLiteral("頂点 %1 個、辺 %2 本").arg(graph.VertexCount).arg(graph.Edges.size());
}

// The picture in words, for those who cannot see it: its size, then every
// edge by the letters of its ends, in the order of the matrix rows.
QString describe(const std::optional<DrawnGraph>& graph)
{
    if (!graph)
        return QStringLiteral("まだグラフは描かれていません。");
    QStringList edges;
    for (const auto& [from, to] : graph->Edges)
        edges.append(QString(VertexLabel(from)) + QChar(u'\u2013') + QString(VertexLabel(to)));
    QString text = sizeInWords(*graph);
    if (!edges.isEmpty())
        text += QStringLiteral("：") + edges.join(QStringLiteral(", "));
    return text + QStringLiteral("。");
}

} // namespace

GraphImage::GraphImage(QWidget* parent) : QWidget(parent)
{
    setAccessibleDescription(describe(graph_));
    // The new screen's pixel ratio may differ.
    WhenScreenChanges(this, [this] {
        if (!surfaceFits())
            drawAgain();
    });
}

void GraphImage::ShowGraph(DrawnGraph graph)
{
    graph_ = std::move(graph);
    draw();
    // Told on every drawing, also of the same graph again: it is a new one.
    setAccessibleDescription(describe(graph_));
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QString GraphImage::Announcement() const
{
    if (!graph_)
        return {};
    return QStringLiteral("グラフが存在します。%1。").arg(sizeInWords(*graph_));
}

QSize GraphImage::surfaceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(std::ceil(width() * ratio), std::ceil(height() * ratio));
}

bool GraphImage::surfaceFits() const
{
    return picture_.devicePixelRatio() == devicePixelRatioF() && picture_.size() == surfaceSize();
}

// On a surface in the control's logical pixels: the control's size times its
// device pixel ratio. A surface of another size or ratio is replaced by a
// fresh one; the canvas keeps its pen, brush and font.
void GraphImage::draw()
{
    if (!surfaceFits()) {
        picture_ = QImage(surfaceSize(), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(devicePixelRatioF());
        picture_.fill(Qt::white);
    }
    DrawGraphOn(canvas_, size(), *graph_);
    update();
}

void GraphImage::drawAgain()
{
    if (graph_)
        HandleEvent([this] { draw(); });
}

void GraphImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    drawAgain();
}

void GraphImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    // The ratio can also change without a change of screen.
    if (!surfaceFits())
        drawAgain();
    QPainter(this).drawImage(0, 0, picture_);
}

DrawnGraph GraphOfTable()
{
    DrawnGraph graph;
    graph.VertexCount = VertexCount.value();
    for (Int i = 1; i <= VertexCount - 1; ++i)
        for (Int j = i + 1; j <= VertexCount; ++j)
            if (Adjacency[i][j] != 0)
                graph.Edges.append({i.value(), j.value()});
    return graph;
}

void DrawGraph()
{
    FormGraphical->ImageGraph->ShowGraph(GraphOfTable());
}
