// A window that moves from an ordinary screen to a dense one: run on two
// offscreen screens, the second at twice the pixel ratio (two_screens.json).

#include "support/judgement_fixture.h"
#include "views/graph_image.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class TestScreenChange : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window_.reset(); }
    void pictureFollowsTheScreen();
    void windowIsTheSameAtTwiceTheRatio();

private:
    void moveTo(QWidget& window, QScreen* screen);

    std::unique_ptr<JudgementWindow> window_;
    QScreen* ordinary_ = nullptr;
    QScreen* dense_ = nullptr;
};

void TestScreenChange::init()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    for (QScreen* screen : screens)
        (screen->devicePixelRatio() == 1 ? ordinary_ : dense_) = screen;
    QVERIFY(ordinary_ != nullptr && dense_ != nullptr);
    QCOMPARE(dense_->devicePixelRatio(), 2.0);

    // Each test starts with the window shown on the ordinary screen.
    window_ = std::make_unique<JudgementWindow>();
    window_->Form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->Form()));
    moveTo(window_->Form(), ordinary_);
}

void TestScreenChange::moveTo(QWidget& window, QScreen* screen)
{
    window.windowHandle()->setScreen(screen);
    window.move(screen->geometry().topLeft() + QPoint(50, 50));
    QTRY_COMPARE(window.devicePixelRatioF(), screen->devicePixelRatio());
}

void TestScreenChange::pictureFollowsTheScreen()
{
    TFormGraphical& form = window_->Form();
    window_->Judge(QStringLiteral("4 1 2 3 2 2 3 2 1"));
    const DrawnGraph drawn = *form.ImageGraph->Graph();
    const QImage before = form.ImageGraph->Picture().copy();
    QCOMPARE(before.devicePixelRatio(), 1.0);

    moveTo(form, dense_);
    QTRY_COMPARE(form.ImageGraph->Picture().devicePixelRatio(), 2.0);
    QCOMPARE(form.ImageGraph->Picture().size(), 2 * form.ImageGraph->size());
    QCOMPARE(*form.ImageGraph->Graph(), drawn);

    // And back: the picture is the one drawn there before, pixel for pixel.
    moveTo(form, ordinary_);
    QTRY_COMPARE(form.ImageGraph->Picture().devicePixelRatio(), 1.0);
    QVERIFY(form.ImageGraph->Picture() == before);
}

// The whole window at twice the ratio is the design enlarged: every logical
// pixel away from the edges of text, lines and bevels (where the finer
// drawing differs, as it should) has the colour it has at ratio 1.
void TestScreenChange::windowIsTheSameAtTwiceTheRatio()
{
    TFormGraphical& form = window_->Form();
    window_->Judge(QStringLiteral("2 2 3 1"));   // one graph only: A–B, A–C, B–C, C–D
    form.ButtonSetsumeiClick();
    form.EditJisuu->deselect();
    form.EditJisuu->setCursorPosition(0);
    form.ButtonJudge->setFocus();
    const QImage ordinary = form.grab().toImage();
    moveTo(form, dense_);
    const QImage dense = form.grab().toImage();
    QCOMPARE(dense.size(), 2 * ordinary.size());

    // A pixel is plain where its 5 x 5 neighbourhood at ratio 1 has one colour.
    const auto plain = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (ordinary.rect().contains(p) && ordinary.pixel(p) != ordinary.pixel(x, y))
                    return false;
            }
        return true;
    };
    int plainPixels = 0;
    for (int y = 0; y < ordinary.height(); ++y)
        for (int x = 0; x < ordinary.width(); ++x) {
            if (!plain(x, y))
                continue;
            ++plainPixels;
            const QRgb enlarged = dense.pixel(2 * x + 1, 2 * y + 1);
            QVERIFY2(enlarged == ordinary.pixel(x, y),
                     qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                    .arg(x).arg(y)
                                    .arg(QColor(enlarged).name(), QColor(ordinary.pixel(x, y)).name())));
        }
    QVERIFY2(plainPixels > ordinary.width() * ordinary.height() * 85 / 100, qPrintable(QString::number(plainPixels)));
}

QTEST_MAIN(TestScreenChange)
#include "test_screen_change.moc"
