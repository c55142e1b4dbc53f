// Reading the degree text: the numbers read, the first degree line, and the
// errors that stop a reading.

#include "judgement/degree_table.h"
#include "judgement/reading.h"
#include "support/judgement_fixture.h"
#ifdef HH_WITH_ICU
#include "support/character_names.h"
#endif

#include <QtTest>

// Checks how a degree text becomes numbers, partly through whole judgements and partly on the
// functions beneath them. One JudgementWindow is made before the first test and shared by the
// rows, so each judgement also has to replace what the one before it left. The good texts are
// compared by VertexCount and the first line of the process listing, the bad ones by the kind and
// message of the failure that JudgeCatching hands back. The last two tests need no judgement: one
// calls GetNumber on a string, the other goes through the Unicode code points and compares their
// names.
class TestReading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window_ = std::make_unique<JudgementWindow>(); }
    void cleanupTestCase() { window_.reset(); }

    void firstLine_data();
    void firstLine();
    void errors_data();
    void errors();
    void getNumberTakesTheFrontNumber();
    void everyCharacterNamedAsUnicodeDataSays();

private:
    std::unique_ptr<JudgementWindow> window_;
};

static QString spaces(int count) { return QString(count, QChar(u' ')); }

// The same degree count times over: numbers(26, 1) is the fullest text accepted, numbers(27, 1)
// one vertex too many.
static QString numbers(int count, int value)
{
    return DegreeText(QList<int>(count, value));
}

void TestReading::firstLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("vertexCount");
    QTest::addColumn<QString>("line");

    // Each degree is shown behind two spaces and its letter, right-aligned in two places: 4 gives
    // "  A( 4)" and 26 fills the field, as in "B(26)".
    QTest::newRow("default") << QStringLiteral("4 1 2 3 2 2 3 2 1") << 9
                             << QStringLiteral("  A( 4)  B( 1)  C( 2)  D( 3)  E( 2)  F( 2)  G( 3)  H( 2)  I( 1)");
    // No numbers is not an error: there are 0 vertices, and the listing still has a first line,
    // which is empty.
    QTest::newRow("empty") << QString() << 0 << QString();
    QTest::newRow("spaces only") << spaces(5) << 0 << QString();
    QTest::newRow("several spaces") << QStringLiteral("  4   1") << 2 << QStringLiteral("  A( 4)  B( 1)");
    QTest::newRow("one trailing space") << QStringLiteral("4 1 2 ") << 3 << QStringLiteral("  A( 4)  B( 1)  C( 2)");
    QTest::newRow("trailing spaces") << QStringLiteral("4 1 2   ") << 3 << QStringLiteral("  A( 4)  B( 1)  C( 2)");
    QTest::newRow("leading zeros") << QStringLiteral("007") << 1 << QStringLiteral("  A( 7)");
    QTest::newRow("zero") << QStringLiteral("0") << 1 << QStringLiteral("  A( 0)");
    QTest::newRow("1000 spaces between") << QStringLiteral("1") + spaces(1000) + QStringLiteral("2") << 2
                                         << QStringLiteral("  A( 1)  B( 2)");
    // 26 is still accepted as a degree; 27 is refused in errors_data().
    QTest::newRow("5000 spaces between") << QStringLiteral("3") + spaces(5000) + QStringLiteral("26") << 2
                                         << QStringLiteral("  A( 3)  B(26)");
    QTest::newRow("26 twelves") << numbers(26, 12) << 26 << DegreeLineOf(QList<int>(26, 12));
    // Spaces after the 26th number must not be taken for the start of a 27th.
    QTest::newRow("26 numbers, trailing spaces") << numbers(26, 1) + spaces(3) << 26 << DegreeLineOf(QList<int>(26, 1));
}

void TestReading::firstLine()
{
    QFETCH(QString, text);
    QFETCH(int, vertexCount);
    QFETCH(QString, line);

    const auto failure = window_->JudgeCatching(text);
    // The condition in the message keeps an empty failure from being read, should the message be
    // worked out although the judgement succeeded.
    QVERIFY2(!failure, qPrintable(failure ? failure->message : QString()));
    QCOMPARE(VertexCount.value(), vertexCount);
    const QStringList lines = window_->ProcessLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), line);
}

void TestReading::errors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    const QString range = QStringLiteral("範囲チェックエラー");
    const QString overflow = QStringLiteral("整数のオーバーフロー");
    // shown is the character itself where it can be seen, otherwise a word for it or its code,
    // such as U+00A0.
    const auto stray = [](const QString& shown) {
        return QStringLiteral("半角の数字と空白以外の文字「%1」があります").arg(shown);
    };
    const QString tooMany = QStringLiteral("頂点は26個以下にしてください");

    QTest::newRow("27 among others") << QStringLiteral("4 27 1") << "ERangeError" << range;
    // 2147483647 still fits a 32-bit int, so it is read and then found out of range. One more, in
    // the next row, cannot be read at all and is an overflow.
    QTest::newRow("largest 32-bit") << QStringLiteral("2147483647") << "ERangeError" << range;
    QTest::newRow("2^31") << QStringLiteral("2147483648") << "EIntOverflow" << overflow;
    QTest::newRow("eleven nines") << QStringLiteral("99999999999") << "EIntOverflow" << overflow;
    QTest::newRow("comma") << QStringLiteral("4,1,2") << "EJisuuError" << stray(QStringLiteral(","));
    QTest::newRow("comma later") << QStringLiteral("4 1,2") << "EJisuuError" << stray(QStringLiteral(","));
    QTest::newRow("minus") << QStringLiteral("-1") << "EJisuuError" << stray(QStringLiteral("-"));
    QTest::newRow("letter") << QStringLiteral("3 a") << "EJisuuError" << stray(QStringLiteral("a"));
    // Unicode counts this as a digit too, but the reading takes only the half-width ones.
    QTest::newRow("full-width digit") << QStringLiteral("４ 1") << "EJisuuError" << stray(QStringLiteral("４"));
    QTest::newRow("tab") << QStringLiteral("4\t1") << "EJisuuError" << stray(QStringLiteral("タブ"));
    QTest::newRow("ideographic space") << QStringLiteral("4　1") << "EJisuuError" << stray(QStringLiteral("全角スペース"));
    QTest::newRow("no-break space") << QStringLiteral("4\u00A01") << "EJisuuError" << stray(QStringLiteral("U+00A0"));
    QTest::newRow("zero-width space") << QStringLiteral("4\u200B") << "EJisuuError" << stray(QStringLiteral("U+200B"));
    // Two UTF-16 units, which the message must show together as one character.
    QTest::newRow("outside the BMP") << QStringLiteral("1 𠮷") << "EJisuuError" << stray(QStringLiteral("𠮷"));
    // Blank letters and symbols, named by their code like the spaces.
    QTest::newRow("Hangul filler") << QStringLiteral("1\u3164") << "EJisuuError" << stray(QStringLiteral("U+3164"));
    QTest::newRow("Hangul choseong filler") << QStringLiteral("\u115F1") << "EJisuuError" << stray(QStringLiteral("U+115F"));
    QTest::newRow("Hangul jungseong filler") << QStringLiteral("1 \u1160") << "EJisuuError" << stray(QStringLiteral("U+1160"));
    QTest::newRow("half-width Hangul filler") << QStringLiteral("1\uFFA0") << "EJisuuError" << stray(QStringLiteral("U+FFA0"));
    QTest::newRow("blank Braille") << QStringLiteral("2\u28002") << "EJisuuError" << stray(QStringLiteral("U+2800"));
    // Also a surrogate pair, and its name has to give the whole code point, not the code of one
    // half.
    QTest::newRow("null notehead") << QStringLiteral("1 \U0001D159") << "EJisuuError" << stray(QStringLiteral("U+1D159"));
    QTest::newRow("line separator") << QStringLiteral("1\u20282") << "EJisuuError" << stray(QStringLiteral("U+2028"));
    QTest::newRow("paragraph separator") << QStringLiteral("1\u2029") << "EJisuuError" << stray(QStringLiteral("U+2029"));
    QTest::newRow("soft hyphen") << QStringLiteral("1\u00AD1") << "EJisuuError" << stray(QStringLiteral("U+00AD"));
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFF1") << "EJisuuError" << stray(QStringLiteral("U+FEFF"));
    QTest::newRow("tag letter") << QStringLiteral("1\U000E0041") << "EJisuuError" << stray(QStringLiteral("U+E0041"));
    // After 26 numbers a stray character is still reported as such, and not as a vertex too many.
    QTest::newRow("ideographic space after 26") << numbers(26, 1) + QStringLiteral("\u3000") << "EJisuuError"
                                                << stray(QStringLiteral("全角スペース"));
    QTest::newRow("27 numbers") << numbers(27, 1) << "EJisuuError" << tooMany;
    // The count comes before the value: the 27th number is refused for being there, although by
    // itself it would overflow.
    QTest::newRow("27th too large") << numbers(26, 1) + QStringLiteral(" 99999999999") << "EJisuuError" << tooMany;
    QTest::newRow("stray after 26") << numbers(26, 1) + QStringLiteral(",") << "EJisuuError" << stray(QStringLiteral(","));
    // The first error from the left wins. Here 27 is read and refused before the comma is reached;
    // in the next row the comma comes first.
    QTest::newRow("range before stray") << QStringLiteral("27,") << "ERangeError" << range;
    QTest::newRow("stray before range") << QStringLiteral(",27") << "EJisuuError" << stray(QStringLiteral(","));
    // The digits are converted before the x behind them is looked at.
    QTest::newRow("overflow before stray") << QStringLiteral("1 99999999999x") << "EIntOverflow" << overflow;
}

void TestReading::errors()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, message);

    window_->Judge(QStringLiteral("1 1"));   // leaves a listing that the failed judgement must clear
    const auto failure = window_->JudgeCatching(text);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->kind, kind);
    QCOMPARE(failure->message, message);
    // The lines of the good judgement made first must be gone, and the failure is handed back
    // without anything being said in Messages().
    QCOMPARE(window_->ProcessLines(), QStringList());
    QCOMPARE(window_->Messages(), QStringList());
}

void TestReading::getNumberTakesTheFrontNumber()
{
    // GetNumber cuts what it reads off the front of its argument: the leading spaces and the
    // digits, but not the space behind them. So "   12 3" gives 12 and leaves " 3".
    QString text = QStringLiteral("   12 3");
    QCOMPARE(GetNumber(text).value(), 12);
    QCOMPARE(text, QStringLiteral(" 3"));
    QCOMPARE(GetNumber(text).value(), 3);
    QCOMPARE(text, QString());

    // Without a digit the result is 0 and only the space is removed. A caller cannot tell this
    // from a real 0 by the value; the comma left at the front shows it.
    text = QStringLiteral(" ,5");
    QCOMPARE(GetNumber(text).value(), 0);
    QCOMPARE(text, QStringLiteral(",5"));

    // On overflow the text stays whole, including the number that could not be read.
    text = QStringLiteral("2147483648 1");
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, GetNumber(text));
    QCOMPARE(text, QStringLiteral("2147483648 1"));
}

void TestReading::everyCharacterNamedAsUnicodeDataSays()
{
    // Each code point alone, lone surrogates included, held against the
    // names worked out from ICU's Unicode data.
#ifndef HH_WITH_ICU
    QSKIP("ICU is not built for this target; the same check of the same code runs on Linux");
#else
    // Mismatches are gathered so that one run shows how many there are; the report names the first
    // ten.
    QStringList wrong;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Up to U+FFFF the QChar is made directly, which lets a lone surrogate such as U+D800
        // through unchanged. From U+10000 on, fromUcs4 makes the pair of units.
        const QString text = QChar::requiresSurrogates(code) ? QString::fromUcs4(&code, 1) : QString(QChar(char16_t(code)));
        const QString name = NameOfCharacter(text, 0);
        const QString expected = ExpectedNameOfCharacter(text, 0);
        if (name != expected)
            wrong.append(QStringLiteral("U+%1 named \"%2\", not \"%3\"")
                             .arg(QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'), name, expected));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 characters, among them: ").arg(wrong.size()) + wrong.mid(0, 10).join(u"; ")));
#endif
}

QTEST_MAIN(TestReading)
#include "test_reading.moc"
