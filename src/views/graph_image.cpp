#include "views/graph_image.h"

#include "platform/application.h"

#include <QPainter>

#include <cmath>

GraphImage::GraphImage(QWidget* parent) : QWidget(parent) {}

void GraphImage::ShowGraph(DrawnGraph graph)
{
    graph_ = std::move(graph);
    DrawGraphOn(*this, *graph_);
}

bool GraphImage::surfaceFits() const
{
    const qreal ratio = devicePixelRatioF();
    return picture_.devicePixelRatio() == ratio
        && picture_.size() == QSize(std::ceil(width() * ratio), std::ceil(height() * ratio));
}

Canvas& GraphImage::DrawingCanvas()
{
    if (!surfaceFits()) {
        const qreal ratio = devicePixelRatioF();
        picture_ = QImage(QSize(std::ceil(width() * ratio), std::ceil(height() * ratio)), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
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
