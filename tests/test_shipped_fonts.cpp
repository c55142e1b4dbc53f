// The faces shipped for a system without Japanese faces: loaded only where
// both the wanted face and its stand-in are missing, and then drawing the
// window's Japanese texts.

#include "platform/shipped_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QtTest>

class TestShippedFonts : public QObject {
    Q_OBJECT

private slots:
    void loadedOnlyWhereMissing_data();
    void loadedOnlyWhereMissing();
    void missingFileLoadsNothing();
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

    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("IPAGothic")), "the IPA faces must be installed for this test");
    QCOMPARE(LoadMissingFaces(QStringLiteral(HH_IPA_MINCHO_DIR), {{wanted, standIn, QStringLiteral("ipam.ttf")}}), loaded);
    if (!loaded.isEmpty()) {
        QFont font;
        font.setFamilies(loaded);
        const QFontMetrics metrics(font);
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

QTEST_MAIN(TestShippedFonts)
#include "test_shipped_fonts.moc"
