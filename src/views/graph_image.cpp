#include "views/graph_image.h"

#include <QPainter>

GraphImage::GraphImage(QWidget* parent) : QWidget(parent) {}

Canvas& GraphImage::DrawingCanvas()
{
    if (picture_.size() != size()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    return canvas_;
}

void GraphImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter(this).drawImage(0, 0, picture_);
}
