// The checked integers, the random generator and the error box text.

#include "foundation/checked.h"
#include "foundation/random.h"
#include "platform/dialogs.h"

#include <QtTest>

#include <functional>
#include <set>

// Holds the number types to their limits and checks two helpers, the random generator and the text
// of the error box. A value that does not fit must end in an exception: EIntOverflow when Int
// arithmetic leaves 32 bits, ERangeError when a value, an index, a rounded number or a random
// bound is out of range. The table-driven tests take their rows from the function of the same name
// ending in _data.
class TestChecked : public QObject {
    Q_OBJECT

private slots:
    void arithmeticOverflows_data();
    void arithmeticOverflows();
    void subrangeStoresOnlyItsRange();
    void arrayIndexIsChecked();
    void roundingIsHalfToEvenAndChecked();
    void errorMessages();
    void randomStaysBelowItsBoundAndRepeats();
    void errorBoxTextEndsInFullStop_data();
    void errorBoxTextEndsInFullStop();
};

void TestChecked::arithmeticOverflows_data()
{
    QTest::addColumn<std::function<Int()>>("operation");
    QTest::addColumn<bool>("overflows");
    // Each row carries its sum as a function, so the overflow happens inside the test that expects
    // it and not while the table is built.
    QTest::newRow("max + 0") << std::function<Int()>([] { return Int(INT32_MAX) + 0; }) << false;
    QTest::newRow("max + 1") << std::function<Int()>([] { return Int(INT32_MAX) + 1; }) << true;
    QTest::newRow("min - 1") << std::function<Int()>([] { return Int(INT32_MIN) - 1; }) << true;
    QTest::newRow("214748364 * 10") << std::function<Int()>([] { return Int(214748364) * 10; }) << false;
    // 2147483650 is 3 above INT32_MAX, while the row before ends at 2147483640 and fits.
    QTest::newRow("214748365 * 10") << std::function<Int()>([] { return Int(214748365) * 10; }) << true;
    QTest::newRow("2147483640 + 8") << std::function<Int()>([] { return Int(2147483640) + 8; }) << true;
    // The quotient would be 2147483648, one more than INT32_MAX; no other 32-bit division by a
    // nonzero number overflows.
    QTest::newRow("min / -1") << std::function<Int()>([] { return Int(INT32_MIN) / -1; }) << true;
    QTest::newRow("++max") << std::function<Int()>([] { Int i = INT32_MAX; return ++i; }) << true;
}

void TestChecked::arithmeticOverflows()
{
    QFETCH(std::function<Int()>, operation);
    QFETCH(bool, overflows);
    // In the other branch an exception that escapes fails the test, so the call needs no check of
    // its own.
    if (overflows)
        QVERIFY_THROWS_EXCEPTION(EIntOverflow, operation());
    else
        operation();
}

void TestChecked::subrangeStoresOnlyItsRange()
{
    Subrange<0, 26> degree;
    degree = 26;
    QCOMPARE(degree.value(), 26);
    QVERIFY_THROWS_EXCEPTION(ERangeError, degree = 27);
    QVERIFY_THROWS_EXCEPTION(ERangeError, degree = -1);
    QCOMPARE(degree.value(), 26);   // a refused value leaves the old one
    degree = 0;
    // The old value is 0, so this would store -1; stepping down past the lower end is refused like
    // a direct assignment.
    QVERIFY_THROWS_EXCEPTION(ERangeError, degree = degree - 1);

    Subrange<0, 1> bit;
    QVERIFY_THROWS_EXCEPTION(ERangeError, bit = 2);
}

void TestChecked::arrayIndexIsChecked()
{
    // 27 entries give the indices 0 to 26. Entry 1 is never assigned, and the last check reads it
    // through table[0], so new entries must start at 0.
    CheckedArray<Subrange<0, 26>, 27> table;
    table[0] = 1;
    table[26] = 2;
    QCOMPARE(table[26].value(), 2);
    QVERIFY_THROWS_EXCEPTION(ERangeError, table[27]);
    QVERIFY_THROWS_EXCEPTION(ERangeError, table[-1]);
    // An entry indexing another, as Jisuu[Order[p]] does.
    QCOMPARE(table[table[0]].value(), 0);
}

void TestChecked::roundingIsHalfToEvenAndChecked()
{
    // A tie goes to the even neighbour: 2.5 to 2, but 3.5 to 4.
    QCOMPARE(RoundToInt(2.5L).value(), 2);
    QCOMPARE(RoundToInt(3.5L).value(), 4);
    QCOMPARE(RoundToInt(-2.5L).value(), -2);
    QCOMPARE(RoundToInt(2.4999L).value(), 2);
    QCOMPARE(RoundToInt(2147483647.4L).value(), INT32_MAX);
    // The tie lies between 2147483647 and 2147483648; the even one is beyond the range, so this
    // throws while 2147483647.4 still fits.
    QVERIFY_THROWS_EXCEPTION(ERangeError, RoundToInt(2147483647.5L));
    QVERIFY_THROWS_EXCEPTION(ERangeError, RoundToInt(-2147483649.0L));
}

void TestChecked::errorMessages()
{
    QCOMPARE(ERangeError().Message(), QStringLiteral("範囲チェックエラー"));
    QCOMPARE(EIntOverflow().Message(), QStringLiteral("整数のオーバーフロー"));
    QCOMPARE(QString::fromUtf8(ERangeError().what()), QStringLiteral("範囲チェックエラー"));
}

void TestChecked::randomStaysBelowItsBoundAndRepeats()
{
    SetRandomSeed(42);
    QList<int> first;
    std::set<int> seen;
    for (int draw = 0; draw < 2000; ++draw) {
        const int value = Random(7).value();
        QVERIFY(value >= 0 && value < 7);
        seen.insert(value);
        first.append(value);
    }
    // All of 0 to 6 must come up, so a generator that never reaches the top value fails here.
    QCOMPARE(seen.size(), std::size_t(7));
    QCOMPARE(Random(1).value(), 0);

    // The same seed must give the same 2000 values, whatever was drawn in between.
    SetRandomSeed(42);
    for (int draw = 0; draw < 2000; ++draw)
        QCOMPARE(Random(7).value(), first[draw]);

    // No value lies in 0 to -1, so a bound of 0 is an error and not a draw.
    QVERIFY_THROWS_EXCEPTION(ERangeError, Random(0));
}

void TestChecked::errorBoxTextEndsInFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Japanese") << QStringLiteral("範囲チェックエラー") << QStringLiteral("範囲チェックエラー.");
    QTest::newRow("letter") << QStringLiteral("Error") << QStringLiteral("Error.");
    QTest::newRow("full stop") << QStringLiteral("Done.") << QStringLiteral("Done.");
    // "!" comes before "." in character order, and such an ending gets no full stop.
    QTest::newRow("before full stop") << QStringLiteral("Done!") << QStringLiteral("Done!");
    QTest::newRow("empty") << QString() << QString();
    // This character takes two UTF-16 units, so the last unit is half of a pair; the full stop
    // must follow the whole pair.
    QTest::newRow("outside the BMP") << QStringLiteral("𠮷") << QStringLiteral("𠮷.");
}

void TestChecked::errorBoxTextEndsInFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

QTEST_GUILESS_MAIN(TestChecked)
#include "test_checked.moc"
