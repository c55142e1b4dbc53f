#include "views/graph_image.h"

#include "judgement/degree_table.h"
#include "platform/application.h"

#include <QAccessible>
#include <QPainter>

#include <cmath>

namespace {

// The picture in words, for those who cannot see it: its size, then every
// edge by the letters of its ends, in the order of the matrix rows.
QString describe(const std::optional<DrawnGraph>& graph)
{
    if (!graph)
        return QStringLiteral("まだグラフは描かれていません。");
    QStringList edges;
    for (const auto& [from, to] : graph->Edges)
        edges.append(QString(VertexLabel(from)) + QChar(u'\u2013') + QString(VertexLabel(to)));
    QString text = QStringLiteral("頂点 %1 個、辺 %2 本").arg(graph->VertexCount).arg(graph->Edges.size());
    if (!edges.isEmpty())
        text += QStringLiteral("：") + edges.join(QStringLiteral(", "));
    return text + QStringLiteral("。");
}

} // namespace

GraphImage::GraphImage(QWidget* parent) : QWidget(parent)
{
    setAccessibleDescription(describe(graph_));
}

void GraphImage::ShowGraph(DrawnGraph graph)
{
    graph_ = std::move(graph);
    DrawGraphOn(*this, *graph_);
    // Told on every drawing, also of the same graph again: it is a new one.
    setAccessibleDescription(describe(graph_));
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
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

Canvas& GraphImage::DrawingCanvas()
{
    if (!surfaceFits()) {
        picture_ = QImage(surfaceSize(), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(devicePixelRatioF());
        picture_.fill(Qt::white);
    }
    return canvas_;
}

void GraphImage::drawAgain()
{
    if (graph_)
        HandleEvent([this] { DrawGraphOn(*this, *graph_); });
}

bool GraphImage::event(QEvent* event)
{
    // Sent when the window moves to another screen, whose pixel ratio may differ.
    if (event->type() == QEvent::ScreenChangeInternal && !surfaceFits())
        drawAgain();
    return QWidget::event(event);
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
