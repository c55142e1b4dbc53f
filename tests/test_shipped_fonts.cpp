// The faces shipped for a system without Japanese faces: loaded only where
// both the wanted face and its stand-in are missing, and then drawing the
// window's Japanese texts. And the faces the window asks for: a character
// that none of them has, such as an emoji a user types, is still drawn from
// another face; those that a colour face draws are counted as a reader sees
// them.

#include "platform/shipped_fonts.h"
#include "support/color_emoji.h"
#include "window/form_graphical.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

// Checks the loading of substitute font files and the drawing of characters that the window's own
// faces lack. Three of the tests take their rows from the matching _data function, which Qt Test
// runs first and whose columns are then fetched by name. The loading tests compare the list of
// families that LoadMissingFaces returns, while the emoji tests build a real form and examine the
// font of its controls. Those emoji tests go through REQUIRE_COLOR_EMOJI_FACE before they rely on
// a colour face.
class TestShippedFonts : public QObject {
    Q_OBJECT

private slots:
    void loadedOnlyWhereMissing_data();
    void loadedOnlyWhereMissing();
    void missingFileLoadsNothing();
    void charactersTheFacesLackComeFromAnother_data();
    void charactersTheFacesLackComeFromAnother();
    void colorGlyphsCountedAsAReaderSeesThem_data();
    void colorGlyphsCountedAsAReaderSeesThem();
};

void TestShippedFonts::loadedOnlyWhereMissing_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<QStringList>("loaded");

    const QString missing = QStringLiteral("No Such Face 7f3a");
    QTest::newRow("both missing") << missing << QStringLiteral("No Such Stand-in 7f3a") << QStringList{QStringLiteral("IPAMincho")};
    QTest::newRow("wanted face present") << QStringLiteral("IPAGothic") << missing << QStringList{};
    QTest::newRow("stand-in present") << missing << QStringLiteral("IPAGothic") << QStringList{};
}

void TestShippedFonts::loadedOnlyWhereMissing()
{
    QFETCH(QString, wanted);
    QFETCH(QString, standIn);
    QFETCH(QStringList, loaded);

    // Two rows rest on this face being installed; without it they would fail for a reason that has
    // nothing to do with the loader.
    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("IPAGothic")), "the IPA faces must be installed for this test");
    QCOMPARE(LoadMissingFaces(QStringLiteral(HH_IPA_MINCHO_DIR), {{wanted, standIn, QStringLiteral("ipam.ttf")}}), loaded);
    if (!loaded.isEmpty()) {
        QFont font;
        font.setFamilies(loaded);
        const QFontMetrics metrics(font);
        // The loop also visits the zero that ends the string literal, so that one is skipped
        // below.
        for (const char32_t character : U"判定表示切替終了説明")
            if (character != 0)
                QVERIFY2(metrics.inFontUcs4(character), "a window text without its glyph");
    }
}

void TestShippedFonts::missingFileLoadsNothing()
{
    const QString missing = QStringLiteral("No Such Face 7f3a");
    QCOMPARE(LoadMissingFaces(QStringLiteral(HH_IPA_MINCHO_DIR), {{missing, missing, QStringLiteral("no-such-file.ttf")}}),
             QStringList{});
}

void TestShippedFonts::charactersTheFacesLackComeFromAnother_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"EditJisuu", "MemoProcess", "MemoMatrix", "MemoSetsumei", "ButtonJudge"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestShippedFonts::charactersTheFacesLackComeFromAnother()
{
    QFETCH(QString, control);
    TFormGraphical form;
    const QFont font = form.findChild<QWidget*>(control)->font();
    REQUIRE_COLOR_EMOJI_FACE();
    const char32_t emoji = U'\U0001F600';
    // If the control's main face had the emoji, the layout below would prove nothing about other
    // faces.
    QVERIFY(!QRawFont::fromFont(font).supportsCharacter(emoji));

    QTextLayout layout(QStringLiteral("3 \U0001F600 2"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool drawn = false;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // Glyph index 0 is the face's sign for a character it lacks, usually an empty box.
        QVERIFY2(!run.glyphIndexes().contains(0), qPrintable(run.rawFont().familyName() + " draws a box"));
        drawn = drawn || run.rawFont().supportsCharacter(emoji);
    }
    QVERIFY(drawn);
}

void TestShippedFonts::colorGlyphsCountedAsAReaderSeesThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    const QString smiling = SmilingEmoji;
    const QString japan = FlagOfJapan;
    QTest::newRow("digits, Japanese, a heart a text face has") << QStringLiteral("4 1 2 あ漢 \u2665") << 0;
    QTest::newRow("among digits") << QStringLiteral("3 ") + smiling + QStringLiteral(" 2") + smiling << 2;
    QTest::newRow("with a skin tone") << QStringLiteral("\U0001F44D\U0001F3FD") << 1;
    QTest::newRow("a family joined by ZWJ") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") << 1;
    QTest::newRow("flags after an emoji") << smiling + japan + japan << 3;
    // left(2) takes two UTF-16 units, which is one surrogate pair and so half of the flag. The
    // half, the emoji and the whole flag make 3.
    QTest::newRow("a lone regional indicator, then a flag") << japan.left(2) + smiling + japan << 3;
    // One keycap has the variation selector U+FE0F and the other does not; both are expected to
    // count.
    QTest::newRow("keycaps, a digit a text face draws") << QStringLiteral("1\uFE0F\u20E3 #\u20E3") << 2;
}

void TestShippedFonts::colorGlyphsCountedAsAReaderSeesThem()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    TFormGraphical form;
    REQUIRE_COLOR_EMOJI_FACE();
    QCOMPARE(CountColorGlyphs(form.EditJisuu->font(), text), count);
}

QTEST_MAIN(TestShippedFonts)
#include "test_shipped_fonts.moc"
