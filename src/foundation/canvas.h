#pragma once
// A drawing surface with the pixel rules of the classic GDI canvas, painted
// with QPainter on a QImage: one-pixel pen, no antialiasing of lines and
// shapes, right and bottom edges of boxes excluded, the end point of a line
// left out, text drawn on an opaque box of the brush colour.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QStringList>

#include <cstdint>

// A colour value whose low byte is red, the next green, the next blue.
using TColor = std::uint32_t;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clBlue = 0x00FF0000;

QColor ToQColor(TColor color);

// Sets a font's height the way a GDI font height is given: a positive height
// is the character cell (ascent plus descent), a negative one the em height.
void SetFontHeight(QFont& font, int height);

class Canvas {
public:
    explicit Canvas(QImage& image) : image_(image) {}

    void SetPenColor(TColor color) { penColor_ = color; }
    void SetBrushColor(TColor color) { brushColor_ = color; }
    void SetFontColor(TColor color) { fontColor_ = color; }
    // Face names in order of preference; the first one installed is used.
    void SetFontName(const QStringList& families);
    void SetFontHeight(int height);
    const QFont& Font() const { return font_; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const QString& text);
    void MoveTo(int x, int y) { penPosition_ = QPoint(x, y); }
    void LineTo(int x, int y);

private:
    QImage& image_;
    TColor penColor_ = 0x000000;
    TColor brushColor_ = 0xFFFFFF;
    TColor fontColor_ = 0x000000;
    QFont font_;
    int fontHeight_ = 0;
    QPoint penPosition_;
};
