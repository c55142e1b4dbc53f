// Where the main window appears: its outer frame in the middle of the
// screen where it fits, and all of it within reach on a screen too small for
// it. Run on the offscreen platform, whose windows have a frame of 2 pixels,
// in two processes (see CMakeLists.txt): on its default screen of 800 x 800,
// and, with the argument small-screen, on a small screen at scale factor 2.
// Each process runs every test function of the class for its screen.

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/placement.h"
#include "window/form_graphical.h"
#include "window/startup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// The main window, placed and shown as the program does. Its frame is known
// only once it is shown, and it is placed again then.
std::unique_ptr<TFormGraphical> showMainWindow()
{
    auto form = CreateFormGraphical();
    PlaceOnScreen(form.get());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

} // namespace

// On the default screen, where the window fits.
class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void placedFrame_data();
    void placedFrame();
    void centredOnTheScreen();
};

// On a screen too small for the window.
class TestPlacementOnASmallScreen : public QObject {
    Q_OBJECT

private slots:
    void reachableOnASmallScreen();
};

void TestPlacement::placedFrame_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");

    const QRect screen(0, 0, 1280, 800);
    QTest::newRow("no frame") << QSize(784, 530) << screen << QRect(248, 135, 784, 530);
    QTest::newRow("framed") << QSize(786, 555) << screen << QRect(247, 122, 786, 555);
    QTest::newRow("odd room left") << QSize(785, 531) << screen << QRect(247, 134, 785, 531);
    QTest::newRow("panel at the top") << QSize(786, 555) << QRect(0, 30, 1280, 770) << QRect(247, 137, 786, 555);
    QTest::newRow("second screen") << QSize(786, 555) << QRect(1280, 0, 1024, 768) << QRect(1399, 106, 786, 555);
    QTest::newRow("exactly the screen") << QSize(1280, 800) << screen << screen;
    QTest::newRow("too wide") << QSize(786, 555) << QRect(0, 0, 640, 600) << QRect(0, 22, 786, 555);
    QTest::newRow("too tall") << QSize(786, 555) << QRect(0, 0, 1024, 512) << QRect(119, 0, 786, 555);
    QTest::newRow("too large, panel at the top") << QSize(786, 555) << QRect(0, 24, 640, 488) << QRect(0, 24, 786, 555);
}

void TestPlacement::placedFrame()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(PlacedFrame(frame, available), placed);
}

void TestPlacement::centredOnTheScreen()
{
    const std::unique_ptr<TFormGraphical> form = showMainWindow();
    QVERIFY(form != nullptr);
    const QRect available = form->screen()->availableGeometry();
    const auto offset = [&form, &available] { return form->frameGeometry().center() - available.center(); };
    QTRY_VERIFY2(std::abs(offset().x()) <= 1 && std::abs(offset().y()) <= 1,
                 qPrintable(QStringLiteral("frame centre %1,%2 off the middle").arg(offset().x()).arg(offset().y())));
    QVERIFY2(form->frameGeometry().size() != form->size(), "the platform draws no frame; the test would prove nothing");
    QCOMPARE(form->size(), QSize(784, 530));
    QCOMPARE(form->minimumSize(), QSize(760, 400));
}

void TestPlacementOnASmallScreen::reachableOnASmallScreen()
{
    const std::unique_ptr<TFormGraphical> form = showMainWindow();
    QVERIFY(form != nullptr);
    const QRect available = form->screen()->availableGeometry();
    QVERIFY2(available.width() < 784, "the screen is not small");

    // All of the window, title bar and corner included, is on the screen.
    QTRY_VERIFY(available.contains(form->frameGeometry()));
    QCOMPARE(form->frameGeometry().topLeft(), available.topLeft());
    const QMargins margins(form->geometry().left() - form->frameGeometry().left(),
                           form->geometry().top() - form->frameGeometry().top(),
                           form->frameGeometry().right() - form->geometry().right(),
                           form->frameGeometry().bottom() - form->geometry().bottom());

    // The user can make it as small as the screen, but the controls keep
    // their places.
    QVERIFY(form->minimumWidth() <= available.width() - margins.left() - margins.right());
    QVERIFY(form->minimumHeight() <= available.height() - margins.top() - margins.bottom());
    form->resize(form->minimumSize());
    QTRY_COMPARE(form->size(), form->minimumSize());
    QCOMPARE(form->EditJisuu->geometry(), QRect(251, 12, 497, 23));
    QCOMPARE(form->ButtonJudge->geometry(), QRect(66, 11, 100, 24));
    QCOMPARE(form->ButtonClose->geometry(), QRect(613, 11, 100, 24));
}

int main(int argc, char** argv)
{
    Application application(argc, argv);
    SetBoxTitle(ApplicationTitle);
    // Anywhere among Qt Test's own arguments, which CTest's emulator under
    // Wine puts first.
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.removeAll(QStringLiteral("small-screen")) > 0) {
        TestPlacementOnASmallScreen test;
        return QTest::qExec(&test, arguments);
    }
    TestPlacement test;
    return QTest::qExec(&test, arguments);
}

#include "test_placement.moc"
