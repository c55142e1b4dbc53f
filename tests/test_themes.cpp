// The window under dark and high-contrast themes: every text stays readable
// against what it stands on. The fixed light colours of the window carry
// black text; everything else follows the theme.

#include "support/judgement_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

class TestThemes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { defaultPalette_ = QApplication::palette(); }
    void cleanup();

    void everyTextIsReadable_data();
    void everyTextIsReadable();

private:
    QPalette defaultPalette_;
};

namespace {

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(QRgb color)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(color)) + 0.7152 * channel(qGreen(color)) + 0.0722 * channel(qBlue(color));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in a region of a grab: its most common colour is
// the ground, and the strongest ink against it is the text's colour (the
// edges of smoothed glyphs lie between the two).
double textContrast(const QImage& shot, const QRect& region)
{
    QHash<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            std::tie(ground, most) = std::tuple(it.key(), it.value());
    double strongest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = std::max(strongest, contrast(it.key(), ground));
    return strongest;
}

QPalette darkPalette()
{
    QPalette palette(QColor(53, 53, 53));   // the window colour, from which the bevels are shaded
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

QPalette highContrastPalette()
{
    QPalette palette(Qt::black);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Button, Qt::black);
    palette.setColor(QPalette::Highlight, Qt::yellow);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

} // namespace

void TestThemes::cleanup()
{
    QApplication::setPalette(defaultPalette_);
}

void TestThemes::everyTextIsReadable_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("dark") << darkPalette();
    QTest::newRow("high contrast") << highContrastPalette();
    QTest::newRow("default") << defaultPalette_;
}

void TestThemes::everyTextIsReadable()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    JudgementWindow window;
    TFormGraphical& form = window.Form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    window.Judge(QStringLiteral("4 1 2 3 2 2 3 2 1"));
    form.EditJisuu->deselect();

    const auto check = [&](const char* what, QWidget* widget, QRect region) {
        const QImage shot = form.grab().toImage();
        region.translate(widget->mapTo(&form, QPoint()));
        const double measured = textContrast(shot, region);
        QVERIFY2(measured >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(what)).arg(measured, 0, 'f', 2)));
    };
    check("caption of the top strip", form.PanelJisuu, QRect(2, 2, 240, 39));
    check("text box", form.EditJisuu, form.EditJisuu->rect().adjusted(3, 3, -3, -3));
    check("explanation", form.MemoSetsumei, QRect(20, 20, 500, 200));
    check("judge button", form.ButtonJudge, form.ButtonJudge->rect().adjusted(4, 4, -4, -4));

    form.ButtonSetsumeiClick();
    form.ButtonHyoujiClick();
    check("process listing", form.MemoProcess, QRect(4, 4, 500, 60));
    check("matrix listing", form.MemoMatrix, QRect(4, 4, 300, 150));
}

QTEST_MAIN(TestThemes)
#include "test_themes.moc"
