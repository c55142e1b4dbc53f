// The window's two layouts as the functions they are: for each room, touch
// screen or not, the rectangles they give, with the size hints of the real
// window's controls. What only a browser shows stays with the page's tests
// (tests/web/small_screens.py).

#include "views/graph_drawing.h"
#include "window/design_layout.h"
#include "window/form_graphical.h"
#include "window/small_screen_layout.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(Places (*)(const Room&))

class TestLayouts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }

    void designLayoutAtItsSize();
    void everyLayout_data();
    void everyLayout();
    void wholePictureRule_data();
    void wholePictureRule();

private:
    Room roomOf(QSize size, bool touch) const;

    std::unique_ptr<TFormGraphical> form_;
};

using Layout = Places (*)(const Room&);

void TestLayouts::initTestCase()
{
    form_ = CreateFormGraphical();
}

Room TestLayouts::roomOf(QSize size, bool touch) const
{
    Room room = form_->PresentRoom();
    room.size = size;
    room.touch = touch;
    // The scroll bar of a style's scroll area, whichever the form has now.
    room.scrollBarWidth = 16;
    return room;
}

// At the design size every rectangle is the design's own, on a touch screen
// too, where the window fits (an iPad).
void TestLayouts::designLayoutAtItsSize()
{
    for (const bool touch : {false, true}) {
        const Places p = DesignLayout(roomOf(QSize(784, 530), touch));
        QCOMPARE(p.content, QSize(784, 530));
        QVERIFY(!p.scrolls);
        QCOMPARE(p.topStrip, QRect(0, 0, 784, 43));
        QCOMPARE(p.caption, QRect(1, 1, 782, 41));
        QCOMPARE(p.edit, QRect(251, 12, 497, 23));
        QCOMPARE(p.picture, QRect(0, 43, 784, 446));
        QCOMPARE(p.listings, QRect(0, 43, 784, 446));
        QCOMPARE(p.processListingHeight, 252);
        QCOMPARE(p.bottomStrip, QRect(0, 489, 784, 41));
        QCOMPARE(p.buttons[Judge], QRect(66, 11, 100, 24));
        QCOMPARE(p.buttons[Hyouji], QRect(248, 11, 100, 24));
        QCOMPARE(p.buttons[Setsumei], QRect(431, 11, 100, 24));
        QCOMPARE(p.buttons[Close], QRect(613, 11, 100, 24));
        QCOMPARE(p.explanation, QRect(117, 93, 592, 265));
        QVERIFY(!p.textsScroll);
    }
}

void TestLayouts::everyLayout_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<bool>("touch");

    const Layout design = &DesignLayout;
    const Layout small = &SmallScreenLayout;
    for (const bool touch : {false, true}) {
        const char* on = touch ? "touch" : "mouse";
        QTest::addRow("design 784x530 %s", on) << design << QSize(784, 530) << touch;
        QTest::addRow("design at its minimum 760x400 %s", on) << design << QSize(760, 400) << touch;
        QTest::addRow("design enlarged 1280x800 %s", on) << design << QSize(1280, 800) << touch;
        QTest::addRow("design enlarged 1920x1080 %s", on) << design << QSize(1920, 1080) << touch;
        QTest::addRow("design enlarged 3840x2160 %s", on) << design << QSize(3840, 2160) << touch;
        QTest::addRow("design on an iPad on its side %s", on) << design << QSize(1172, 790) << touch;
    }
    const struct {
        const char* name;
        QSize room;
    } smallRooms[] = {
        {"phone upright 320x568", {320, 568}},   {"phone upright 375x667", {375, 667}},
        {"phone upright 390x844", {390, 844}},   {"phone upright 412x915", {412, 915}},
        {"phone on its side 568x320", {568, 320}}, {"phone on its side 667x375", {667, 375}},
        {"phone on its side 844x390", {844, 390}}, {"phone on its side 915x412", {915, 412}},
        {"Slide Over 320x1000", {320, 1000}},    {"split view 590x820", {590, 820}},
        {"split view 507x1180", {507, 1180}},    {"zoomed to 200 % 640x400", {640, 400}},
        {"zoomed to 400 % 320x200", {320, 200}}, {"narrower than a phone 240x400", {240, 400}},
        {"just too small 783x529", {783, 529}},
    };
    for (const auto& [name, room] : smallRooms) {
        QTest::addRow("small %s touch", name) << small << room << true;
        QTest::addRow("small %s mouse", name) << small << room << false;
    }
}

// Every control inside the room, or reached by scrolling up and down alone;
// nothing overlapping what it must not; the targets a finger's or the
// mouse's; the whole graph in the picture.
void TestLayouts::everyLayout()
{
    QFETCH(Layout, layout);
    QFETCH(QSize, room);
    QFETCH(bool, touch);
    const Room given = roomOf(room, touch);
    const Places p = layout(given);

    // Inside the room: the content is never wider than the room left beside
    // its scroll bar, and only higher where it scrolls.
    const int widthLeft = room.width() - (p.scrolls ? given.scrollBarWidth : 0);
    QVERIFY2(p.content.width() <= widthLeft, qPrintable(QStringLiteral("content %1 wide").arg(p.content.width())));
    QCOMPARE(p.scrolls, p.content.height() > room.height());
    const QRect content(QPoint(), p.content);
    for (const QRect& part : {p.topStrip, p.picture, p.listings, p.bottomStrip})
        QVERIFY2(content.contains(part), qPrintable(QStringLiteral("%1,%2 %3x%4 outside the content")
                                                        .arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height())));
    QVERIFY(QRect(QPoint(), room).contains(p.explanation));

    // The strips and the middle, top to bottom, across the whole content.
    QCOMPARE(p.topStrip.top(), 0);
    QCOMPARE(p.listings.top(), p.topStrip.bottom() + 1);
    QCOMPARE(p.bottomStrip.top(), p.listings.bottom() + 1);
    QCOMPARE(p.bottomStrip.bottom() + 1, p.content.height());
    for (const QRect& strip : {p.topStrip, p.listings, p.bottomStrip})
        QCOMPARE(strip.width(), p.content.width());
    QVERIFY(p.listings.contains(p.picture));

    // On the top strip, inside its bevel: the caption, and beside or below
    // its text the text box.
    const QRect topInside = QRect(QPoint(), p.topStrip.size()).adjusted(1, 1, -1, -1);
    QVERIFY(topInside.contains(p.caption));
    QVERIFY(topInside.contains(p.edit));
    const QRect captionText(p.caption.topLeft(), given.captionHint.boundedTo(p.caption.size()));
    QVERIFY(!captionText.intersects(p.edit));

    // On the bottom strip, inside its bevel, apart from each other, each
    // as wide as its text needs.
    const QRect bottomInside = QRect(QPoint(), p.bottomStrip.size()).adjusted(2, 2, -2, -2);
    for (int i = 0; i < ButtonCount; ++i) {
        QVERIFY(bottomInside.contains(p.buttons[i]));
        QVERIFY(p.buttons[i].width() >= given.buttonHints[i].width());
        for (int j = i + 1; j < ButtonCount; ++j)
            QVERIFY(!p.buttons[i].intersects(p.buttons[j]));
    }

    // The targets: the design's own buttons where it holds, a finger's or
    // the mouse's in the small screen's layout, the text box as high.
    const bool design = layout == &DesignLayout;
    const int target = design ? Design::ButtonSize.height() : TargetHeight(touch);
    for (const QRect& button : p.buttons)
        QCOMPARE(button.height(), target);
    QCOMPARE(p.edit.height(), design ? Design::Edit.height() : target);

    // The picture shows the whole graph, and the listings hold the process
    // listing with room for the other.
    QVERIFY2(ShowsWholeGraph(p.picture.size()),
             qPrintable(QStringLiteral("a picture of %1 x %2").arg(p.picture.width()).arg(p.picture.height())));
    QVERIFY(p.processListingHeight <= p.listings.height() - 2 * Design::ListingsBevel);
    QVERIFY(p.processListingHeight > 0);

    // The explanation holds its text, or scrolls it.
    if (!design) {
        QVERIFY(p.explanation.width() >= std::min(Design::Explanation.width(), room.width() / 2));
        QVERIFY(p.textsScroll || p.explanation.height() >= given.explanationHeight(p.explanation.width()));
    }
}

void TestLayouts::wholePictureRule_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("vertices");

    for (const int vertices : {1, 2, 5, 13, 26}) {
        QTest::addRow("design %d", vertices) << QSize(784, 446) << vertices;
        QTest::addRow("lowest %d", vertices) << QSize(640, LowestWholePicture()) << vertices;
        QTest::addRow("highest at 320 %d", vertices) << QSize(320, HighestWholePicture(320)) << vertices;
        QTest::addRow("highest at 412 %d", vertices) << QSize(412, HighestWholePicture(412)) << vertices;
    }
}

// The rule describes the drawing: every blue pixel of a drawing at a size
// the rule calls whole lies inside the rule's bounds and off the picture's
// edge, and the lowest and highest pictures are whole while one pixel
// lower, or higher, is not.
void TestLayouts::wholePictureRule()
{
    QFETCH(QSize, size);
    QFETCH(int, vertices);
    QVERIFY(ShowsWholeGraph(size));

    QImage image(size, QImage::Format_RGB32);
    Canvas canvas(image);
    DrawnGraph graph;
    graph.VertexCount = vertices;
    DrawGraphOn(canvas, size, graph, WindowColor);
    const QRect bounds = WholeGraphBounds(size);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                QVERIFY2(bounds.contains(x, y) && x > 0 && y > 0 && x < size.width() - 1 && y < size.height() - 1,
                         qPrintable(QStringLiteral("drawn at %1, %2").arg(x).arg(y)));

    QVERIFY(!ShowsWholeGraph(QSize(4000, LowestWholePicture() - 1)));
    QVERIFY(!ShowsWholeGraph(QSize(size.width(), HighestWholePicture(size.width()) + 1)));
}

QTEST_MAIN(TestLayouts)
#include "test_layouts.moc"
