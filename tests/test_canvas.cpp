// The GDI pixel rules of the canvas.

#include "foundation/canvas.h"

#include <QFontMetrics>
#include <QtTest>

// Draws on a small image through Canvas and reads single pixels back, so each GDI rule is pinned
// by the pixels just inside and just outside a shape. The tests share one image, which is filled
// white again before each test function; a pixel that is still white was therefore not touched by
// that test. The font test needs no image and measures the font itself.
class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void init();
    void colorLowByteIsRed();
    void rectangleLeavesRightAndBottomEdgesOut();
    void ellipseStaysInsideItsBox();
    void lineLeavesItsEndPointOut();
    void textStandsOnAnOpaqueBox();
    void positiveFontHeightIsTheCell();

private:
    // RGB32 keeps no alpha, so pixel() returns opaque values that compare equal to those of
    // qRgb().
    QImage image_{40, 30, QImage::Format_RGB32};
};

static const QRgb White = qRgb(255, 255, 255);

void TestCanvas::init()
{
    image_.fill(White);
}

void TestCanvas::colorLowByteIsRed()
{
    QCOMPARE(ToQColor(clRed), QColor(255, 0, 0));
    QCOMPARE(ToQColor(clBlue), QColor(0, 0, 255));
    // From the low byte up: FF is red 255, FF is green 255 and BB is blue 187.
    QCOMPARE(ToQColor(0x00BBFFFF), QColor(255, 255, 187));
}

void TestCanvas::rectangleLeavesRightAndBottomEdgesOut()
{
    Canvas canvas(image_);
    canvas.SetPenColor(clRed);
    canvas.SetBrushColor(clBlue);
    // Covers x 2 to 9 and y 3 to 7; column 10 and row 8 stay white.
    canvas.Rectangle(2, 3, 10, 8);
    QCOMPARE(image_.pixel(2, 3), qRgb(255, 0, 0));    // outline
    QCOMPARE(image_.pixel(9, 7), qRgb(255, 0, 0));    // last pixel inside
    QCOMPARE(image_.pixel(5, 5), qRgb(0, 0, 255));    // fill
    QCOMPARE(image_.pixel(10, 5), White);
    QCOMPARE(image_.pixel(5, 8), White);
    QCOMPARE(image_.pixel(1, 3), White);
}

void TestCanvas::ellipseStaysInsideItsBox()
{
    Canvas canvas(image_);
    canvas.SetPenColor(clBlue);
    canvas.SetBrushColor(clBlue);
    canvas.Ellipse(8, 8, 12, 12);
    QCOMPARE(image_.pixel(10, 10), qRgb(0, 0, 255));
    // Pen and brush have the same colour, so outline and fill are held to the box alike: x and y
    // from 8 to 11.
    for (int x = 0; x < image_.width(); ++x)
        for (int y = 0; y < image_.height(); ++y)
            if (image_.pixel(x, y) != White)
                QVERIFY(x >= 8 && x < 12 && y >= 8 && y < 12);
}

void TestCanvas::lineLeavesItsEndPointOut()
{
    Canvas canvas(image_);
    canvas.SetPenColor(clRed);
    canvas.MoveTo(2, 5);
    canvas.LineTo(12, 5);
    QCOMPARE(image_.pixel(2, 5), qRgb(255, 0, 0));
    QCOMPARE(image_.pixel(11, 5), qRgb(255, 0, 0));
    QCOMPARE(image_.pixel(12, 5), White);
    // The next line starts where this one ended, and inks that point.
    canvas.LineTo(12, 15);
    QCOMPARE(image_.pixel(12, 5), qRgb(255, 0, 0));
    QCOMPARE(image_.pixel(12, 15), White);
    // A line to where the pen stands draws nothing.
    canvas.MoveTo(30, 20);
    canvas.LineTo(30, 20);
    QCOMPARE(image_.pixel(30, 20), White);
}

void TestCanvas::textStandsOnAnOpaqueBox()
{
    Canvas canvas(image_);
    canvas.SetBrushColor(0x00EEEEEE);
    canvas.SetFontColor(clBlue);
    canvas.SetFontName({QStringLiteral("IPAMincho")});
    canvas.SetFontHeight(20);
    canvas.TextOut(4, 2, QStringLiteral("A"));
    const QFontMetrics metrics(canvas.Font());
    // QRect::right() is the last column inside, so right() + 1 below is the first one past the
    // box.
    const QRect box(4, 2, metrics.horizontalAdvance(u'A'), metrics.height());
    QCOMPARE(image_.pixel(box.topLeft()), qRgb(238, 238, 238));
    QCOMPARE(image_.pixel(box.bottomRight()), qRgb(238, 238, 238));
    QCOMPARE(image_.pixel(box.right() + 1, box.top()), White);
    // The grey box has red 238, so only glyph ink passes both limits, with some room for smoothed
    // edges.
    bool inked = false;
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y)
            inked = inked || qBlue(image_.pixel(x, y)) > 200 && qRed(image_.pixel(x, y)) < 100;
    QVERIFY(inked);
}

void TestCanvas::positiveFontHeightIsTheCell()
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAMincho")});
    // A positive height asks for the whole line, ascent plus descent, where rounding may cost a
    // pixel; a negative one sets the pixel size directly.
    SetFontHeight(font, 32);
    QVERIFY(std::abs(QFontMetrics(font).height() - 32) <= 1);
    SetFontHeight(font, -13);
    QCOMPARE(font.pixelSize(), 13);
}

QTEST_MAIN(TestCanvas)
#include "test_canvas.moc"
