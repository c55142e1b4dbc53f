// The result views: the adjacency listing and the picture of the graph, read
// back from the listing's lines and from the picture's pixels.

#include "judgement/degree_table.h"
#include "support/judgement_fixture.h"
#include "views/graph_image.h"
#include "views/graph_drawing.h"

#include <QScreen>
#include <QtTest>

#include <cmath>

// Judges degree sequences in a fresh window for each test and reads the results back from the
// matrix listing and from the pixels of the picture. The tests reach the window through window_
// and FormGraphical, and the judged graph through Adjacency and VertexCount, whose indices start
// at 1. Dots and edges are located by recomputing the layout in vertexPoint, and stray edges by
// scanning for pure red. The resizing tests show the form first and let events run before they
// look at the picture.
class TestViews : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window_.reset(); }

    void matrixOfTheWorkedExample();
    void matrixShapes_data();
    void matrixShapes();
    void matrixAndPictureOutliveAFailedJudgement();
    void shorterListingReplacesTheLonger();

    void dotsOfFourVerticesAtTheDesignSize();
    void oneVertexStandsAboveTheCentre();
    void labelBoxStandsAtItsCorner();
    void everyEdgeIsRed_data();
    void everyEdgeIsRed();
    void noEdgesNoRed();
    void secondDrawingErasesTheFirst();
    void enlargedControlIsDrawnWhole();
    void resizeDrawsTheSameGraphAgain();
    void noLargerThanTheScreens();

private:
    // A reference to the control's image, not a snapshot: a test that compares across judgements
    // takes a copy() first.
    const QImage& picture() const { return FormGraphical->ImageGraph->Picture(); }
    QPoint vertexPoint(int k) const;
    QList<QPoint> redPixels() const;

    std::unique_ptr<JudgementWindow> window_;
};

static const QRgb Background = qRgb(238, 238, 238);
static const QRgb Blue = qRgb(0, 0, 255);
static const QRgb Red = qRgb(255, 0, 0);

void TestViews::init()
{
    window_ = std::make_unique<JudgementWindow>();
    // The pixel positions written out in the tests below hold only at this size, so a different
    // layout is caught here.
    QCOMPARE(FormGraphical->ImageGraph->size(), QSize(784, 446));
}

// Where a vertex's dot belongs, computed from the picture's geometry.
QPoint TestViews::vertexPoint(int k) const
{
    const int width = FormGraphical->ImageGraph->width();
    const int height = FormGraphical->ImageGraph->height();
    // Vertex 1 stands at the top and the others follow clockwise on the screen. With four vertices
    // at 784 x 446 the centre is (392, 223) and the radius 446 / 3 = 148; k = 2 gives the angle
    // pi, whose cosine is -1, hence the point (540, 223).
    const long double theta = std::acos(-1.0L) / 2 + 2 * std::acos(-1.0L) / VertexCount.value() * (k - 1);
    // The halves and the third are integer divisions, made before any floating-point step; only
    // the final coordinate is rounded, to the nearest whole pixel.
    return QPoint(static_cast<int>(std::nearbyintl(width / 2 - height / 3 * std::cos(theta))),
                  static_cast<int>(std::nearbyintl(height / 2 - height / 3 * std::sin(theta))));
}

QList<QPoint> TestViews::redPixels() const
{
    // Only exact red is collected, so a pixel blended with the ground or with another colour does
    // not count.
    QList<QPoint> red;
    for (int y = 0; y < picture().height(); ++y)
        for (int x = 0; x < picture().width(); ++x)
            if (picture().pixel(x, y) == Red)
                red.append(QPoint(x, y));
    return red;
}

void TestViews::matrixOfTheWorkedExample()
{
    // Repeated because a sequence may have several graphs, but this one has a single answer: C
    // with degree 3 joins all the others, which uses up D, and A and B can then only join each
    // other. Each press must therefore give the same matrix.
    for (int press = 0; press < 30; ++press) {
        window_->Judge(QStringLiteral("2 2 3 1"));
        QCOMPARE(window_->MatrixLines(),
                 QStringList({QStringLiteral(" 0 1 1 0"), QStringLiteral(" 1 0 1 0"), QStringLiteral(" 1 1 0 1"),
                              QStringLiteral(" 0 0 1 0")}));
    }
}

void TestViews::matrixShapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one vertex") << QStringLiteral("0");
    QTest::newRow("no edges") << QStringLiteral("0 0 0");
    QTest::newRow("default") << QStringLiteral("4 1 2 3 2 2 3 2 1");
    QTest::newRow("26 twos") << DegreeText(QList<int>(26, 2));
    QTest::newRow("complete on 26") << DegreeText(QList<int>(26, 25));
}

void TestViews::matrixShapes()
{
    QFETCH(QString, text);
    window_->Judge(text);
    const QStringList lines = window_->MatrixLines();
    const int n = VertexCount.value();
    QCOMPARE(lines.size(), n);
    for (int r = 1; r <= n; ++r) {
        QCOMPARE(lines[r - 1].size(), 2 * n);
        for (int c = 1; c <= n; ++c) {
            // Each field is two characters wide and c counts from 1, so column 3 starts at index
            // 4.
            const QString field = lines[r - 1].mid(2 * c - 2, 2);
            QCOMPARE(field, QStringLiteral(" %1").arg(Adjacency[r][c].value()));
            // The matrix must be symmetric: row r, column c reads the same as row c, column r.
            QCOMPARE(field, lines[c - 1].mid(2 * r - 2, 2));
        }
        // The diagonal is zero, since no vertex is joined to itself.
        QCOMPARE(lines[r - 1].mid(2 * r - 2, 2), QStringLiteral(" 0"));
    }
}

void TestViews::matrixAndPictureOutliveAFailedJudgement()
{
    window_->Judge(QStringLiteral("2 2 3 1"));
    const QStringList matrix = window_->MatrixLines();
    const QImage drawn = picture().copy();
    // The first two texts are read but are not graphical, while the last two cannot be read as a
    // sequence at all. Neither kind of failure may touch the matrix or the picture.
    for (const QString& text : {QStringLiteral("3 3 1 1"), QString(), QStringLiteral("27"), QStringLiteral("1,1")}) {
        window_->JudgeCatching(text);
        QCOMPARE(window_->MatrixLines(), matrix);
        QVERIFY(picture() == drawn);
    }
}

void TestViews::shorterListingReplacesTheLonger()
{
    // Fills 26 lines first, so that any line left over from them would show up beside the two
    // expected afterwards.
    window_->Judge(DegreeText(QList<int>(26, 25)));
    window_->Judge(QStringLiteral("1 1"));
    QCOMPARE(window_->MatrixLines(), QStringList({QStringLiteral(" 0 1"), QStringLiteral(" 1 0")}));
}

void TestViews::dotsOfFourVerticesAtTheDesignSize()
{
    window_->Judge(QStringLiteral("0 0 0 0"));
    QCOMPARE(picture().size(), QSize(784, 446));
    // The four dots lie 148 pixels above, right of, below and left of the centre (392, 223).
    for (const QPoint dot : {QPoint(392, 75), QPoint(540, 223), QPoint(392, 371), QPoint(244, 223)})
        QCOMPARE(picture().pixel(dot), Blue);
    QCOMPARE(picture().pixel(392, 223), Background);
    QCOMPARE(picture().pixel(0, 0), Background);
    QCOMPARE(picture().pixel(783, 445), Background);
}

void TestViews::oneVertexStandsAboveTheCentre()
{
    window_->Judge(QStringLiteral("0"));
    // A single vertex keeps the starting angle, so it stands at the top of the circle and not in
    // its centre.
    QCOMPARE(picture().pixel(392, 223 - 148), Blue);
    QVERIFY(redPixels().isEmpty());
}

void TestViews::labelBoxStandsAtItsCorner()
{
    // Vertex A's label corner at the design size is (382, 44); its box is
    // the label's advance wide and a 32-pixel cell high. Everything inked
    // near it, apart from the dot below, lies within that box.
    window_->Judge(QStringLiteral("0 0 0 0"));
    const QRect box(382, 44, 32, 32);
    // The search reaches 20 pixels beyond the box on each side; ink that strays outside the box
    // could not be noticed otherwise.
    const QRect around = box.adjusted(-20, -20, 20, 20);
    QRect inked;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (picture().pixel(x, y) != Background && y < 73)
                inked |= QRect(x, y, 1, 1);
    QVERIFY(!inked.isEmpty());
    QVERIFY2(box.contains(inked), qPrintable(QStringLiteral("inked %1,%2 %3x%4").arg(inked.x()).arg(inked.y()).arg(inked.width()).arg(inked.height())));
    QVERIFY(inked.width() > 10 && inked.height() > 15);   // a capital letter, not a speck
    // At least one pixel must be pure blue; smoothed edges alone would not show the label's
    // colour.
    bool blue = false;
    for (int y = inked.top(); y <= inked.bottom(); ++y)
        for (int x = inked.left(); x <= inked.right(); ++x)
            blue = blue || picture().pixel(x, y) == Blue;
    QVERIFY(blue);
}

void TestViews::everyEdgeIsRed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("complete on 26") << DegreeText(QList<int>(26, 25));
    QTest::newRow("default") << QStringLiteral("4 1 2 3 2 2 3 2 1");
    QTest::newRow("26 ones") << DegreeText(QList<int>(26, 1));
    QTest::newRow("star") << QStringLiteral("3 1 1 1");
}

void TestViews::everyEdgeIsRed()
{
    QFETCH(QString, text);
    window_->Judge(text);
    const int n = VertexCount.value();
    int lines = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            if (Adjacency[i][j] == 0)
                continue;
            ++lines;
            const QPoint a = vertexPoint(i);
            const QPoint b = vertexPoint(j);
            // The middle of the line; where it falls between two pixels, one of them.
            const int x0 = (a.x() + b.x()) / 2, y0 = (a.y() + b.y()) / 2;
            // For ends whose coordinates add up to 297, the first point takes 148 and this one
            // 149.
            const int x1 = (a.x() + b.x() + 1) / 2, y1 = (a.y() + b.y() + 1) / 2;
            QVERIFY2(picture().pixel(x0, y0) == Red || picture().pixel(x1, y1) == Red,
                     qPrintable(QStringLiteral("edge %1-%2").arg(i).arg(j)));
        }
    int degreeSum = 0;
    for (int degree : Degrees(text))
        degreeSum += degree;
    // Each edge adds one to the degrees of two vertices. The star 3 1 1 1 adds up to 6 and so must
    // have 3 edges; this also keeps the loop above from passing with no edge examined.
    QCOMPARE(lines, degreeSum / 2);
}

void TestViews::noEdgesNoRed()
{
    window_->Judge(QStringLiteral("0 0 0 0 0 0 0"));
    QVERIFY(redPixels().isEmpty());
}

void TestViews::secondDrawingErasesTheFirst()
{
    window_->Judge(DegreeText(QList<int>(26, 25)));
    // Makes sure there is plenty of red to erase; otherwise the checks after the next drawing
    // would mean little.
    QVERIFY(redPixels().size() > 10000);
    window_->Judge(QStringLiteral("1 1"));
    // Only the chord A–B is red now.
    const QPoint a = vertexPoint(1), b = vertexPoint(2);
    const QList<QPoint> red = redPixels();
    QVERIFY(!red.isEmpty());
    for (const QPoint p : red) {
        // The cross product divided by the chord's length is the distance of p from the line
        // through A and B. Here A is (392, 75) and B is (392, 371), so a red pixel at x = 393 lies
        // 296 / 296 = 1 pixel away, which is just allowed.
        const double cross = double(b.x() - a.x()) * (p.y() - a.y()) - double(b.y() - a.y()) * (p.x() - a.x());
        QVERIFY(std::abs(cross) / std::hypot(b.x() - a.x(), b.y() - a.y()) <= 1.0);
    }
    window_->Judge(QStringLiteral("0 0"));
    QVERIFY(redPixels().isEmpty());
}

void TestViews::enlargedControlIsDrawnWhole()
{
    FormGraphical->show();
    window_->Judge(QStringLiteral("0 0 0 0"));
    FormGraphical->resize(1100, 800);
    // Lets the pending layout run, so that the control has its new size before it is measured.
    QCoreApplication::processEvents();
    const QSize grown = FormGraphical->ImageGraph->size();
    // The top strip takes 43 pixels of the height and the bottom strip 41, which leaves 716 for
    // the picture.
    QCOMPARE(grown, QSize(1100, 800 - 43 - 41));
    window_->Judge(QStringLiteral("0 0 0 0"));
    QCOMPARE(picture().size(), grown);
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(picture().pixel(vertexPoint(k)), Blue);
    // The last pixel of the enlarged picture, to show that the ground reaches the far corner.
    QCOMPARE(picture().pixel(1099, 715), Background);

    // Writes the default graph to a file only when the variable names a directory. No check
    // depends on it, and the window goes back to the design size first.
    if (const QByteArray dir = qgetenv("HH_SHOT_DIR"); !dir.isEmpty()) {
        FormGraphical->resize(784, 530);
        window_->Judge(QStringLiteral("4 1 2 3 2 2 3 2 1"));
        picture().save(QString::fromLocal8Bit(dir) + QStringLiteral("/default_graph.png"));
    }
}

// The picture after a resize is the last graph drawn, laid out afresh: the
// same as a new drawing of that graph on a control of the new size.
void TestViews::resizeDrawsTheSameGraphAgain()
{
    FormGraphical->show();
    window_->Judge(QStringLiteral("4 1 2 3 2 2 3 2 1"));
    // Held by value, so it still describes the first graph after the failed judgements that
    // follow.
    const DrawnGraph drawn = *FormGraphical->ImageGraph->Graph();
    QCOMPARE(drawn, GraphOfTable());

    const auto freshDrawing = [&](QSize size) {
        QImage fresh(size, QImage::Format_RGB32);
        // The surface starts white, unlike the grey ground, so a part that DrawGraphOn left
        // unpainted would stay white here.
        fresh.fill(Qt::white);
        Canvas canvas(fresh);
        DrawGraphOn(canvas, size, drawn, WindowColor);
        return fresh;
    };
    // The sizes grow, shrink below the design size and grow again. Each comparison after the first
    // also shows that the failed judgements of the round before left the graph in place.
    for (const QSize window : {QSize(1280, 900), QSize(760, 400), QSize(1000, 600)}) {
        FormGraphical->resize(window);
        QCoreApplication::processEvents();
        QCOMPARE(picture().size(), FormGraphical->ImageGraph->size());
        QVERIFY(picture() == freshDrawing(FormGraphical->ImageGraph->size()));

        // Not graphical, then unreadable: the graph stays, and so it does
        // through the next resize.
        window_->JudgeCatching(QStringLiteral("3 3 1 1"));
        window_->JudgeCatching(QStringLiteral("27"));
        QCOMPARE(*FormGraphical->ImageGraph->Graph(), drawn);
    }
    FormGraphical->resize(784, 530);
    QCoreApplication::processEvents();
    // Back at a height of 530 the picture is 530 - 43 - 41 = 446 high again.
    QVERIFY(picture() == freshDrawing(QSize(784, 446)));
}

// A window made larger than all the screens together shows no more of itself
// and keeps their size; and so does the picture, whose surface would
// otherwise hold a gigabyte at 16000 x 16000 pixels.
void TestViews::noLargerThanTheScreens()
{
    // virtualSize covers all the screens of the desktop together, not just the primary one.
    const QSize screens = QGuiApplication::primaryScreen()->virtualSize();
    QCOMPARE(screens, QSize(1920, 1200));   // tests/large_screen.json
    FormGraphical->show();
    FormGraphical->resize(16000, 16000);
    QCoreApplication::processEvents();
    QCOMPARE(FormGraphical->size(), screens);
    window_->Judge(QStringLiteral("1 1"));
    // The picture gets the height of the screens less both strips, 1116 pixels, although 16000 was
    // asked for.
    QCOMPARE(picture().size(), QSize(1920, 1200 - 43 - 41));
    FormGraphical->resize(784, 530);
}

QTEST_MAIN(TestViews)
#include "test_views.moc"
