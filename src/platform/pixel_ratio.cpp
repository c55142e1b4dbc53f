/*
 * Creates and checks pictures by the same deviceSize, so a fresh one fits until the widget's size
 * or ratio changes.
 */
#include "platform/pixel_ratio.h"

#include <QWidget>

#include <cmath>

namespace {

// The widget's size in device pixels.
QSize deviceSize(const QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    // Rounded up, so that a part pixel is covered: 101 at ratio 1.5 gives 152, not 151.
    return QSize(std::ceil(widget->width() * ratio), std::ceil(widget->height() * ratio));
}

} // namespace

bool SurfaceFits(const QImage& picture, const QWidget* widget)
{
    return picture.devicePixelRatio() == widget->devicePixelRatioF() && picture.size() == deviceSize(widget);
}

QImage SurfaceFor(const QWidget* widget)
{
    QImage picture(deviceSize(widget), QImage::Format_RGB32);
    picture.setDevicePixelRatio(widget->devicePixelRatioF());
    picture.fill(Qt::white);
    return picture;
}
