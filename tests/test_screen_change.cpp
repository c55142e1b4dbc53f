// A window that moves from an ordinary screen to a dense one: run on two
// offscreen screens, the second at twice the pixel ratio (two_screens.json).

#include "support/judgement_fixture.h"
#include "views/graph_image.h"

#include <QScreen>
#include <QtTest>

class TestScreenChange : public QObject {
    Q_OBJECT

private slots:
    void pictureFollowsTheScreen();
};

void TestScreenChange::pictureFollowsTheScreen()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    std::sort(screens.begin(), screens.end(),
              [](QScreen* a, QScreen* b) { return a->devicePixelRatio() < b->devicePixelRatio(); });
    QCOMPARE(screens[0]->devicePixelRatio(), 1.0);
    QCOMPARE(screens[1]->devicePixelRatio(), 2.0);

    JudgementWindow window;
    TFormGraphical& form = window.Form();
    form.move(screens[0]->geometry().topLeft() + QPoint(50, 50));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    window.Judge(QStringLiteral("4 1 2 3 2 2 3 2 1"));
    const DrawnGraph drawn = *form.ImageGraph->Graph();
    const QImage before = form.ImageGraph->Picture().copy();
    QCOMPARE(before.devicePixelRatio(), 1.0);

    form.windowHandle()->setScreen(screens[1]);
    form.move(screens[1]->geometry().topLeft() + QPoint(50, 50));
    QTRY_COMPARE(form.devicePixelRatioF(), 2.0);
    QTRY_COMPARE(form.ImageGraph->Picture().devicePixelRatio(), 2.0);
    QCOMPARE(form.ImageGraph->Picture().size(), 2 * form.ImageGraph->size());
    QCOMPARE(*form.ImageGraph->Graph(), drawn);

    // And back: the picture is the one drawn there before, pixel for pixel.
    form.windowHandle()->setScreen(screens[0]);
    form.move(screens[0]->geometry().topLeft() + QPoint(50, 50));
    QTRY_COMPARE(form.ImageGraph->Picture().devicePixelRatio(), 1.0);
    QVERIFY(form.ImageGraph->Picture() == before);
}

QTEST_MAIN(TestScreenChange)
#include "test_screen_change.moc"
