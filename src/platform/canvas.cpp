/*
 * Paints boxes, ellipses, text and lines straight onto the referenced image, with a new painter
 * for each drawing call. Colours and the font persist between calls and take effect at the next
 * drawing. A line starts at the stored pen position and leaves it at its end, so successive LineTo
 * calls form a connected path.
 */
#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>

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
        // The strict comparison keeps the smallest em among equally close ones; a height of 16
        // tries ems 1 to 33.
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
    // A cell height maps to a different em in each face, so the fit is redone; 0 means no height
    // to reapply.
    if (fontHeight_ != 0)
        ::SetFontHeight(font_, fontHeight_);
}

void Canvas::SetFontHeight(int height)
{
    fontHeight_ = height;
    ::SetFontHeight(font_, height);
}

namespace {

QPainter& preparePainter(QPainter& painter, TColor pen, TColor brush)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(pen), 1));
    painter.setBrush(ToQColor(brush));
    return painter;
}

} // namespace

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    QPainter painter(&image_);
    // A one-pixel outline inks one pixel beyond the given width and height: x1 = 0 and x2 = 10
    // pass width 9 and ink columns 0 to 9.
    preparePainter(painter, penColor_, brushColor_).drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    QPainter painter(&image_);
    preparePainter(painter, penColor_, brushColor_).drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    const QFontMetrics metrics(font_);
    QPainter painter(&image_);
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), ToQColor(brushColor_));
    painter.setFont(font_);
    painter.setPen(ToQColor(fontColor_));
    // drawText places the baseline, so adding the ascent puts the top of the cell at y.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void Canvas::LineTo(int x, int y)
{
    // QPainter inks both ends of a line; the end point belongs to the next
    // line drawn from here, so it keeps what it held before.
    const QPoint end(x, y);
    // Only a pixel inside the image can be read and put back; an end outside it needs no
    // restoring.
    const bool endInside = image_.rect().contains(end);
    const QRgb endPixel = endInside ? image_.pixel(end) : 0;
    {
        QPainter painter(&image_);
        preparePainter(painter, penColor_, brushColor_).drawLine(penPosition_, end);
    }
    if (endInside)
        image_.setPixel(end, endPixel);
    penPosition_ = end;
}
