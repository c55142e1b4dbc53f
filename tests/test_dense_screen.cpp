// The window on a dense screen: run with QT_SCALE_FACTOR set (CTest runs it
// at 2 and at 1.5). The picture is drawn at the screen's resolution, while
// everything keeps its place in the window's logical pixels.

#include "judgement/degree_table.h"
#include "support/judgement_fixture.h"
#include "views/graph_image.h"

#include <QtTest>

#include <cmath>

class TestDenseScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window_.reset(); }

    void pictureHoldsThePixelsOfTheScreen();
    void linesKeepOneEvenWidth();
    void diagonalIsDrawnAtFullResolution();
    void windowIsTheDesignScaled();

private:
    const QImage& picture() const { return FormGraphical->ImageGraph->Picture(); }
    // The device pixel at the middle of logical pixel p.
    QRgb at(const QImage& image, QPoint p) const
    {
        return image.pixel(int((p.x() + 0.5) * ratio_), int((p.y() + 0.5) * ratio_));
    }

    std::unique_ptr<JudgementWindow> window_;
    qreal ratio_ = 1;
};

static const QRgb Background = qRgb(238, 238, 238);
static const QRgb Blue = qRgb(0, 0, 255);
static const QRgb Red = qRgb(255, 0, 0);

void TestDenseScreen::init()
{
    window_ = std::make_unique<JudgementWindow>();
    FormGraphical->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormGraphical));
    ratio_ = FormGraphical->devicePixelRatioF();
    QVERIFY2(ratio_ > 1, "run with QT_SCALE_FACTOR above 1");
}

void TestDenseScreen::pictureHoldsThePixelsOfTheScreen()
{
    window_->Judge(QStringLiteral("0 0 0 0"));
    QCOMPARE(picture().devicePixelRatio(), ratio_);
    QCOMPARE(picture().size(), QSize(std::ceil(784 * ratio_), std::ceil(446 * ratio_)));
    // The dots stand where they stand at the design size, in logical pixels.
    for (const QPoint dot : {QPoint(392, 75), QPoint(540, 223), QPoint(392, 371), QPoint(244, 223)})
        QCOMPARE(at(picture(), dot), Blue);
    QCOMPARE(at(picture(), QPoint(392, 223)), Background);
}

// "2 2 3 1" always builds the same graph: A–B, A–C, B–C, C–D, with A at the
// top and C at the bottom of the circle, so A–C is a vertical line.
void TestDenseScreen::linesKeepOneEvenWidth()
{
    window_->Judge(QStringLiteral("2 2 3 1"));
    const int expected = std::max(1, qRound(ratio_));
    const int left = int(380 * ratio_), right = int(405 * ratio_);
    for (int y = int(120 * ratio_); y < int(330 * ratio_); ++y) {
        int red = 0;
        for (int x = left; x < right; ++x)
            red += picture().pixel(x, y) == Red;
        QVERIFY2(red == expected, qPrintable(QStringLiteral("%1 red pixels in row %2").arg(red).arg(y)));
    }
}

// Enlarging a picture drawn at ratio 1 turns each pixel into an aligned 2 x 2
// block, all red or none. A line drawn at the screen's resolution steps one
// device pixel at a time, so along the diagonal A–B most aligned blocks that
// it touches are red only in part.
void TestDenseScreen::diagonalIsDrawnAtFullResolution()
{
    if (ratio_ != 2)
        QSKIP("the blocks of an enlarged picture are whole pixels only at ratio 2");
    window_->Judge(QStringLiteral("2 2 3 1"));
    int touched = 0, partly = 0;
    for (int x = 2 * 400; x < 2 * 530; x += 2) {
        const int y = (x - 2 * 392 + 2 * 75) & ~1;   // A (392, 75) to B (540, 223), at 45 degrees
        for (int blockY = y - 6; blockY <= y + 6; blockY += 2) {
            int red = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    red += picture().pixel(x + dx, blockY + dy) == Red;
            touched += red > 0;
            partly += red > 0 && red < 4;
        }
    }
    QVERIFY(touched > 100);
    QVERIFY2(partly * 2 > touched, qPrintable(QStringLiteral("%1 of %2 blocks partly red").arg(partly).arg(touched)));
}

void TestDenseScreen::windowIsTheDesignScaled()
{
    window_->Judge(QStringLiteral("0 0 0 0"));
    const QImage withExplanation = FormGraphical->grab().toImage();
    FormGraphical->ButtonSetsumeiClick();
    const QImage shot = FormGraphical->grab().toImage();
    QCOMPARE(shot.size(), QSize(std::ceil(784 * ratio_), std::ceil(530 * ratio_)));
    const struct {
        QPoint point;
        QRgb color;
    } samples[] = {
        {{770, 25}, qRgb(255, 204, 255)}, {{770, 510}, qRgb(255, 255, 187)}, {{40, 300}, Background},
        {{392, 43 + 75}, Blue},           {{244, 43 + 223}, Blue},
    };
    for (const auto& sample : samples)
        QCOMPARE(QColor(at(shot, sample.point)), QColor(sample.color));
    QCOMPARE(QColor(at(withExplanation, QPoint(700, 350))), QColor(204, 238, 238));
}

QTEST_MAIN(TestDenseScreen)
#include "test_dense_screen.moc"
