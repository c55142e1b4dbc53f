#include "foundation/canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void SetFontHeight(QFont& font, int height)
{
    if (height < 0) {
        font.setPixelSize(-height);
        return;
    }
    // Qt sizes fonts by their em; pick the em whose cell comes closest.
    int best = 1;
    int bestDistance = INT32_MAX;
    for (int em = 1; em <= 2 * height + 1; ++em) {
        font.setPixelSize(em);
        const int distance = std::abs(QFontMetrics(font).height() - height);
        if (distance < bestDistance) {
            best = em;
            bestDistance = distance;
        }
    }
    font.setPixelSize(best);
}

void Canvas::SetFontName(const QStringList& families)
{
    font_.setFamilies(families);
    if (fontHeight_ != 0)
        ::SetFontHeight(font_, fontHeight_);
}

void Canvas::SetFontHeight(int height)
{
    fontHeight_ = height;
    ::SetFontHeight(font_, height);
}

namespace {

// A pen one logical pixel wide. On a surface of a higher pixel ratio it is
// as many device pixels wide as the ratio rounded, the same all along the
// line, so that lines keep one even width at ratios such as 1.5.
QPen onePixelPen(const QImage& image, TColor color)
{
    const qreal ratio = image.devicePixelRatio();
    if (ratio == 1)
        return QPen(ToQColor(color), 1);
    QPen pen(ToQColor(color), std::max(1, qRound(ratio)));
    pen.setCosmetic(true);
    return pen;
}

QPainter& preparePainter(QPainter& painter, const QImage& image, TColor pen, TColor brush)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(onePixelPen(image, pen));
    painter.setBrush(ToQColor(brush));
    return painter;
}

// The device pixels that show the logical pixel at p.
QRect devicePixelsOf(const QImage& image, QPoint p)
{
    const qreal ratio = image.devicePixelRatio();
    const QPoint topLeft(std::floor(p.x() * ratio), std::floor(p.y() * ratio));
    const QPoint bottomRight(std::ceil((p.x() + 1) * ratio) - 1, std::ceil((p.y() + 1) * ratio) - 1);
    return QRect(topLeft, bottomRight) & image.rect();
}

} // namespace

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    // The outline is the outermost logical pixel of the box, at any ratio.
    QPainter painter(&image_);
    const QRect box(x1, y1, x2 - x1, y2 - y1);
    painter.fillRect(box, ToQColor(penColor_));
    painter.fillRect(box.adjusted(1, 1, -1, -1), ToQColor(brushColor_));
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    QPainter painter(&image_);
    preparePainter(painter, image_, penColor_, brushColor_).drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    const QFontMetrics metrics(font_);
    QPainter painter(&image_);
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), ToQColor(brushColor_));
    painter.setFont(font_);
    painter.setPen(ToQColor(fontColor_));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void Canvas::LineTo(int x, int y)
{
    // QPainter inks both ends of a line; the end point belongs to the next
    // line drawn from here, so it keeps what it held before.
    const QPoint end(x, y);
    const QRect endPixels = devicePixelsOf(image_, end);
    const QImage endBefore = image_.copy(endPixels);
    {
        QPainter painter(&image_);
        preparePainter(painter, image_, penColor_, brushColor_).drawLine(penPosition_, end);
    }
    for (int row = 0; row < endBefore.height(); ++row)
        for (int column = 0; column < endBefore.width(); ++column)
            image_.setPixel(endPixels.x() + column, endPixels.y() + row, endBefore.pixel(column, row));
    penPosition_ = end;
}
