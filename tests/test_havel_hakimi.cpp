// The Havel–Hakimi judgement: the degree lines of every step, the verdict,
// the graph built, and its random tie-breaking.

#include "foundation/random.h"
#include "judgement/degree_table.h"
#include "judgement/havel_hakimi.h"
#include "support/judgement_fixture.h"

#include <QtTest>

#include <algorithm>
#include <map>
#include <random>

using Columns = QList<QList<int>>;

// Types degree sequences into the real window and compares what it writes and builds with two
// independent computations: residualStep for each listed step and ErdosGallai for the verdict.
// judgeAndCheck does this for any text, and most tests add what is special to their input. The
// verdict and the graph are read from IsGraphical, VertexCount and Adjacency, which describe the
// latest judgement, so they must be read before the next one. One window serves all tests.
class TestHavelHakimi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { window_.reset(); }

    void workedExampleOne();
    void workedExampleTwo();
    void edgeCases_data();
    void edgeCases();
    void agreesWithErdosGallaiOnEverySmallSequence();
    void agreesWithErdosGallaiOnRandomSequences();
    void tiesBuildEachPossibleGraphEvenly();

private:
    // Judges text and checks everything that holds for any judgement of it.
    void judgeAndCheck(const QString& text);
    QSet<QPair<int, int>> edges() const;

    std::unique_ptr<JudgementWindow> window_;
};

void TestHavelHakimi::initTestCase()
{
    window_ = std::make_unique<JudgementWindow>();
    // Seeded once for the whole run, so ties fall the same way each time the full program runs; a
    // test run alone may meet other ties than it does after its predecessors.
    SetRandomSeed(20261215);
}

// The degrees left after one Havel–Hakimi step on a sorted sequence,
// computed apart from the judgement: the first degree d is spent on the next
// d degrees, which drop by one; the rest is sorted again.
static std::optional<QList<int>> residualStep(QList<int> rest)
{
    // The sequence must be non-empty and sorted downwards. 3 3 1 1 spends its first 3 on 3 1 1 and
    // leaves 2 0 0; the next step fails, because the 2 meets a 0.
    const int d = rest.takeFirst();
    // There are too few other vertices: in 2 2 the first vertex needs two neighbours and has one.
    if (d > rest.size())
        return std::nullopt;
    for (int p = 0; p < d; ++p) {
        if (rest[p] == 0)
            return std::nullopt;
        --rest[p];
    }
    std::sort(rest.begin(), rest.end(), std::greater<>());
    return rest;
}

QSet<QPair<int, int>> TestHavelHakimi::edges() const
{
    QSet<QPair<int, int>> built;
    // Vertices count from 1, and only pairs with u < v are read, so each edge appears once and
    // sets of edges can be compared directly.
    for (int u = 1; u <= VertexCount.value(); ++u)
        for (int v = u + 1; v <= VertexCount.value(); ++v)
            if (Adjacency[u][v] != 0)
                built.insert({u, v});
    return built;
}

void TestHavelHakimi::judgeAndCheck(const QString& text)
{
    // A failed check in here returns from this function only; the caller runs on unless it asks
    // QTest::currentTestFailed().
    window_->Judge(text);
    const QList<int> typed = Degrees(text);
    const int n = typed.size();
    const QStringList lines = window_->ProcessLines();
    QVERIFY(lines.size() >= 2);

    // Line 1 as typed, line 2 sorted stably, every later line the residual of
    // the line before it: pivots in front with degree 0, the rest sorted.
    QList<int> expected = typed;
    std::stable_sort(expected.begin(), expected.end(), std::greater<>());
    QCOMPARE(ParseDegreeLine(lines[1]).degrees, expected);
    QString sortedLetters;
    {
        QList<int> vertices(n);
        std::iota(vertices.begin(), vertices.end(), 1);
        // Unlike the bare degrees above, letters show the order of ties, so the stable sort
        // matters here: equal degrees keep their typed order.
        std::stable_sort(vertices.begin(), vertices.end(), [&](int a, int b) { return typed[a - 1] > typed[b - 1]; });
        // "@" comes just before "A", so vertex 1 becomes A and vertex 26 becomes Z.
        for (int v : vertices)
            sortedLetters += QChar(u'@' + v);
    }
    QCOMPARE(ParseDegreeLine(lines[1]).letters, sortedLetters);
    QString allLetters = sortedLetters;
    std::sort(allLetters.begin(), allLetters.end());

    for (int step = 1; step + 1 < lines.size(); ++step) {
        const DegreeLine line = ParseDegreeLine(lines[step + 1]);
        // mid() drops the pivots of earlier steps, which are already 0. For 3 2 2 2 1, step 1
        // turns the whole list into 0 1 1 1 1; step 2 works on 1 1 1 1 and gives 0 0 1 1 0.
        const auto residual = residualStep(expected.mid(step - 1));
        // A line written for a step that cannot be made fails here.
        QVERIFY2(residual, qPrintable(text));
        expected = QList<int>(step, 0) + *residual;
        QCOMPARE(line.degrees, expected);
        // Every line holds each vertex once.
        QString letters = line.letters;
        // Ties may put equal degrees in any order, so the letters are compared sorted and not by
        // place.
        std::sort(letters.begin(), letters.end());
        QCOMPARE(letters, allLetters);
    }

    const bool graphical = ErdosGallai(typed);
    QCOMPARE(IsGraphical, graphical);
    // The list is compared whole: one message for a refusal, none for a graph, and nothing left
    // from earlier judgements.
    QCOMPARE(window_->Messages(), graphical ? QStringList() : QStringList{NotGraphicalMessage});
    if (!graphical) {
        // The listing stops just before the step that fails: it writes no line.
        const QList<int> rest = expected.mid(lines.size() - 2);
        // Two lines come before the first step, so lines.size() - 2 steps were made and as many
        // pivots are dropped. For 1 1 1 the last line is 0 1 0; the rest, 1 0, starts above 0 and
        // has no next step. The rest is empty when no degree was typed.
        QVERIFY(rest.isEmpty() || (rest.first() > 0 && !residualStep(rest)));
        return;
    }

    // The graph built has exactly the typed degrees.
    QVERIFY(std::all_of(expected.begin(), expected.end(), [](int d) { return d == 0; }));
    // No vertex joins itself, each edge stands in both directions, and each row adds up to the
    // degree at the same typed position, not the sorted one.
    for (int u = 1; u <= n; ++u) {
        QCOMPARE(Adjacency[u][u].value(), 0);
        int degree = 0;
        for (int v = 1; v <= n; ++v) {
            QCOMPARE(Adjacency[u][v].value(), Adjacency[v][u].value());
            degree += Adjacency[u][v].value();
        }
        QCOMPARE(degree, typed[u - 1]);
    }
}

void TestHavelHakimi::workedExampleOne()
{
    const Columns columns = {{3, 2, 2, 2, 1}, {3, 2, 2, 2, 1}, {0, 1, 1, 1, 1}, {0, 0, 1, 1, 0}, {0, 0, 0, 0, 0}};
    // Repeated because ties are broken at random: every outcome must pass, not just the first.
    for (int press = 0; press < 50; ++press) {
        judgeAndCheck(QStringLiteral("3 2 2 2 1"));
        const QStringList lines = window_->ProcessLines();
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("  A( 3)  B( 2)  C( 2)  D( 2)  E( 1)"));
        QCOMPARE(lines[1], lines[0]);
        for (int l = 0; l < 5; ++l)
            QCOMPARE(ParseDegreeLine(lines[l]).degrees, columns[l]);
        // A spends its 3 on B, C and D, whose order may vary, so only the two ends are fixed.
        const QString third = ParseDegreeLine(lines[2]).letters;
        QCOMPARE(third[0], u'A');
        QCOMPARE(third[4], u'E');
        QCOMPARE(ParseDegreeLine(lines[3]).letters[0], u'A');
    }
}

void TestHavelHakimi::workedExampleTwo()
{
    // Starts at the third line, hence the l + 2 below; the first two lines are compared as full
    // text.
    const Columns columns = {{0, 2, 2, 2, 2, 1, 1, 1, 1},
                             {0, 0, 2, 1, 1, 1, 1, 1, 1},
                             {0, 0, 0, 1, 1, 1, 1, 0, 0},
                             {0, 0, 0, 0, 1, 1, 0, 0, 0},
                             {0, 0, 0, 0, 0, 0, 0, 0, 0}};
    for (int press = 0; press < 50; ++press) {
        judgeAndCheck(QStringLiteral("4 1 2 3 2 2 3 2 1"));
        const QStringList lines = window_->ProcessLines();
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QStringLiteral("  A( 4)  B( 1)  C( 2)  D( 3)  E( 2)  F( 2)  G( 3)  H( 2)  I( 1)"));
        QCOMPARE(lines[1], QStringLiteral("  A( 4)  D( 3)  G( 3)  C( 2)  E( 2)  F( 2)  H( 2)  B( 1)  I( 1)"));
        for (int l = 0; l < 5; ++l)
            QCOMPARE(ParseDegreeLine(lines[l + 2]).degrees, columns[l]);
        const QString third = ParseDegreeLine(lines[2]).letters;
        // A joins D, G and two of C, E, F, H. D and G drop to 2 and still lead, while B and I,
        // untouched at 1, stay in the last two places.
        QCOMPARE(third.left(3), QStringLiteral("ADG"));
        QCOMPARE(QSet<QChar>(third.begin() + 7, third.end()), QSet<QChar>({u'B', u'I'}));
        for (int l = 2; l < 7; ++l)
            QCOMPARE(ParseDegreeLine(lines[l]).letters[0], u'A');
        // The degrees add up to 20, and each edge counts twice.
        QCOMPARE(edges().size(), 10);
    }
}

void TestHavelHakimi::edgeCases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("graphical");
    QTest::addColumn<Columns>("columns");   // degrees of every line

    const QList<int> ones(25, 1);
    QTest::newRow("1 1") << "1 1" << true << Columns{{1, 1}, {1, 1}, {0, 0}};
    QTest::newRow("1") << "1" << false << Columns{{1}, {1}};
    QTest::newRow("2 2") << "2 2" << false << Columns{{2, 2}, {2, 2}};
    QTest::newRow("26 1") << "26 1" << false << Columns{{26, 1}, {26, 1}};
    QTest::newRow("1 1 1") << "1 1 1" << false << Columns{{1, 1, 1}, {1, 1, 1}, {0, 1, 0}};
    QTest::newRow("3 3 1 1") << "3 3 1 1" << false << Columns{{3, 3, 1, 1}, {3, 3, 1, 1}, {0, 2, 0, 0}};
    // Sorting moves C ahead of B, so the edge must come out as A–C in typed numbering.
    QTest::newRow("1 0 1") << "1 0 1" << true << Columns{{1, 0, 1}, {1, 1, 0}, {0, 0, 0}};
    QTest::newRow("0") << "0" << true << Columns{{0}, {0}};
    // With nothing left to spend there is no step, and the listing ends after the sorted line.
    QTest::newRow("0 0 0") << "0 0 0" << true << Columns{{0, 0, 0}, {0, 0, 0}};
    QTest::newRow("spaces only") << "   " << false << Columns{{}, {}};
    QTest::newRow("empty") << "" << false << Columns{{}, {}};
    QTest::newRow("star of 26") << DegreeText(QList<int>{25} + ones) << true
                                << Columns{QList<int>{25} + ones, QList<int>{25} + ones, QList<int>(26, 0)};
    // An empty Columns means that the lines are not compared with a table; judgeAndCheck still
    // checks them.
    QTest::newRow("26 ones") << DegreeText(QList<int>(26, 1)) << true << Columns{};
    QTest::newRow("26 twos") << DegreeText(QList<int>(26, 2)) << true << Columns{};
    QTest::newRow("26 then 25 ones") << DegreeText(QList<int>{26} + ones) << false
                                     << Columns{QList<int>{26} + ones, QList<int>{26} + ones};
    QTest::newRow("25 complete") << DegreeText(QList<int>(26, 25)) << true << Columns{};
}

void TestHavelHakimi::edgeCases()
{
    QFETCH(QString, text);
    QFETCH(bool, graphical);
    QFETCH(Columns, columns);

    judgeAndCheck(text);
    QCOMPARE(IsGraphical, graphical);
    const QStringList lines = window_->ProcessLines();
    if (!columns.isEmpty()) {
        QCOMPARE(lines.size(), columns.size());
        for (int l = 0; l < lines.size(); ++l)
            QCOMPARE(ParseDegreeLine(lines[l]).degrees, columns[l]);
    }
    if (text == u"1 1")
        QCOMPARE(edges(), (QSet<QPair<int, int>>{{1, 2}}));
    if (text == u"1 0 1")
        QCOMPARE(edges(), (QSet<QPair<int, int>>{{1, 3}}));
    // Holds for the star and the complete graph alike: with degree 25 among 26 vertices, A is
    // joined to all others.
    if (text.startsWith(u"25 "))
        for (int v = 2; v <= 26; ++v)
            QVERIFY(edges().contains({1, v}));
}

void TestHavelHakimi::agreesWithErdosGallaiOnEverySmallSequence()
{
    for (int n = 1; n <= 6; ++n) {
        // Counts like an odometer with digits 0 to 6, first place fastest: 0 0, 1 0, up to 6 0,
        // then 0 1. It stops when every place wraps. All typed orders occur, 137256 sequences in
        // total, and 6 is more than even six vertices allow.
        QList<int> degrees(n, 0);
        for (;;) {
            judgeAndCheck(DegreeText(degrees));
            // Stops at the first bad sequence, so its failure is not buried under thousands more.
            if (QTest::currentTestFailed())
                return;
            int at = 0;
            while (at < n && degrees[at] == 6)
                degrees[at++] = 0;
            if (at == n)
                break;
            ++degrees[at];
        }
    }
}

void TestHavelHakimi::agreesWithErdosGallaiOnRandomSequences()
{
    // A generator apart from the program's own, so the choice of sequences does not depend on how
    // many ties were broken.
    std::mt19937 pick(7);
    int graphical = 0;
    for (int run = 0; run < 3000; ++run) {
        const int n = std::uniform_int_distribution(1, 26)(pick);
        // Bias towards small degrees on large graphs so both verdicts come up often.
        const int top = std::uniform_int_distribution(0, n - 1)(pick);
        QList<int> degrees;
        for (int v = 0; v < n; ++v)
            degrees.append(std::uniform_int_distribution(0, top)(pick));
        judgeAndCheck(DegreeText(degrees));
        if (QTest::currentTestFailed())
            return;
        graphical += IsGraphical;
    }
    // Guards the test itself: if nearly all sequences had one verdict, agreement would prove
    // little.
    QVERIFY(graphical > 500 && graphical < 2500);
}

void TestHavelHakimi::tiesBuildEachPossibleGraphEvenly()
{
    // A–B, A–C, A–D, then two of B, C, D, E paired; as vertex pairs.
    using Graph = QSet<QPair<int, int>>;
    // These three edges are certain, since B, C and D have degree 2 and E only 1. Each then needs
    // one more edge, as does E, and four vertices pair up in three ways.
    const Graph triangle = {{1, 2}, {1, 3}, {1, 4}};
    const QList<Graph> possible = {triangle + Graph{{2, 3}, {4, 5}}, triangle + Graph{{2, 4}, {3, 5}},
                                   triangle + Graph{{2, 5}, {3, 4}}};
    QList<int> counts(3, 0);
    const int presses = 3000;
    for (int press = 0; press < presses; ++press) {
        window_->Judge(QStringLiteral("3 2 2 2 1"));
        // Gives -1 for a graph that is not in the list.
        const qsizetype which = possible.indexOf(edges());
        QVERIFY2(which >= 0, "a graph that Havel–Hakimi cannot build");
        ++counts[which];
    }
    // About 1000 of each are expected with a standard deviation near 26, so 150 leaves wide room
    // for chance but catches a lopsided tie-break.
    for (int count : counts)
        QVERIFY2(count > presses / 3 - 150 && count < presses / 3 + 150, qPrintable(QString::number(count)));
}

QTEST_MAIN(TestHavelHakimi)
#include "test_havel_hakimi.moc"
