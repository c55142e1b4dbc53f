// The main window driven as a user drives it: real mouse and key events,
// the message dialog and the error box met and closed as a user would.

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/shipped_fonts.h"
#include "support/memo_lines.h"
#include "support/modal_box.h"
#include "support/shown_window.h"
#include "views/graph_image.h"
#include "window/form_graphical.h"
#include "window/startup.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

// Drives the real form with mouse and key events and checks what its controls, listings and
// message boxes show. init() opens a window for each test and keeps its form in form_; cleanup()
// checks that no box is still expected or open and then closes the window. A modal box runs inside
// the call that opens it, so a test hands WhenModalBox a handler before it starts the judgement
// and looks at what the handler recorded afterwards. main() sets up the program's own Application
// and box title before any test runs.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fixedTexts();
    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
    void colorsAndFonts();
    void startsWithTheTextSelected();
    void judgesByMouseAndByAltJ();
    void altLetterJudgesAtOnce();
    void enterAndEscapeDoNothing();
    void enterOnAFocusedButtonPressesIt_data();
    void enterOnAFocusedButtonPressesIt();
    void togglesShowAndHide();
    void clickOnTheExplanationHidesIt();
    void tabOrder();
    void contentsAcrossJudgements();
    void notGraphicalDialog_data();
    void notGraphicalDialog();
    void boxBlocksTheWindow();
    void boxBelongsToTheWindow_data();
    void boxBelongsToTheWindow();
    void errorBox_data();
    void errorBox();
    void boxesStandInTheMiddle_data();
    void boxesStandInTheMiddle();
    void stripsStretchAndControlsStay();
    void closeButtonClosesTheWindow();
    void pasteIntoAListingWithNothingCopied();

private:
    // A listing with nothing in it is expected to give an empty list, not a list of one empty
    // line; several tests compare against that.
    QStringList processLines() const { return MemoLines(form_->MemoProcess); }
    QStringList matrixLines() const { return MemoLines(form_->MemoMatrix); }
    void type(const QString& text);
    void clickJudge() { QTest::mouseClick(form_->ButtonJudge, Qt::LeftButton); }

    ShownWindow window_;
    TFormGraphical* form_ = nullptr;
};

void TestWindow::init()
{
    form_ = window_.Show();
    // When a check fails in init(), Qt Test skips the test function, so the tests use form_
    // without looking for null.
    QVERIFY(form_ != nullptr);
}

void TestWindow::cleanup()
{
    // A handler still waiting here means that the box a test expected never opened.
    QVERIFY(!ModalBoxAwaited());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    window_.Close();
    form_ = nullptr;
}

void TestWindow::type(const QString& text)
{
    form_->EditJisuu->setFocus();
    // With the old text selected, the first key typed replaces it; otherwise the new text would be
    // added to the old.
    form_->EditJisuu->selectAll();
    QTest::keyClicks(form_->EditJisuu, text);
    QCOMPARE(form_->EditJisuu->text(), text);
}

void TestWindow::fixedTexts()
{
    // The two titles are not the same string: the window's begins with 62 spaces and has a
    // full-width hyphen, the box's has no leading spaces and an ASCII hyphen.
    QCOMPARE(form_->windowTitle(), QString(62, u' ') + QStringLiteral("Ｈａｖｅｌ－Ｈａｋｉｍｉ の判定法"));
    QCOMPARE(BoxTitle(), QStringLiteral("Ｈａｖｅｌ-Ｈａｋｉｍｉ の判定法"));
    QCOMPARE(form_->PanelJisuu->findChild<QLabel*>()->text(), QStringLiteral("\u3000各頂点の次数の列 \uFF0826個以下\uFF09"));
    QCOMPARE(form_->EditJisuu->text(), QStringLiteral("4 1 2 3 2 2 3 2 1"));
    QCOMPARE(form_->ButtonJudge->text(), QStringLiteral("判定 (&J)"));
    QCOMPARE(form_->ButtonHyouji->text(), QStringLiteral("表示切替 (&D)"));
    QCOMPARE(form_->ButtonClose->text(), QStringLiteral("終了 (&X)"));
    QCOMPARE(form_->ButtonSetsumei->text(), QStringLiteral("説明表示 (&H)"));
    QCOMPARE(form_->MemoProcess->toPlainText(), QString());
    QCOMPARE(form_->MemoMatrix->toPlainText(), QString());

    const QString five(5, u' ');
    const QStringList explanation = {
        QString(),
        five + QStringLiteral("グラフの各頂点の次数(そこから出ている辺の数)を指定したとき"),
        five + QStringLiteral("そのようなグラフが存在するかどうか Havel-Hakimi の判定法に"),
        five + QStringLiteral("従って判定し\uFF0C存在するときはグラフを描きます\uFF0E"),
        five,
        five + QStringLiteral("条件を満たすグラフは\uFF11個だけとは限らないので"),
        five + QStringLiteral("判定ボタンを何回か押してみてください\uFF0E"),
        five + QStringLiteral("違うグラフが描かれるかもしれません\uFF0E"),
        QString(),
        five + QStringLiteral("しかし\uFF0CHavel-Hakimi の判定法に従ったグラフしか作れません\uFF0E"),
        five + QStringLiteral("たとえば\uFF0C3 2 2 2 1 を指定したとき"),
        five + QStringLiteral("三角形に長い尻尾がついたグラフを作りますが\uFF0C"),
        five + QStringLiteral("四角形に短い尻尾がついたグラフは作りません\uFF0E"),
        QString(),
        QString(),
        QString(29, u' ') + QStringLiteral("\uFF3B閉じる\uFF3D"),
        QString(),
    };
    // split() keeps empty parts, so the blank lines count too: 17 entries for 16 line breaks, the
    // number that togglesShowAndHide looks for. The fifth entry is five spaces, not an empty line.
    QCOMPARE(form_->MemoSetsumei->toPlainText().split(u'\n'), explanation);
}

void TestWindow::controlsStandWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("shown");

    // Each rectangle is relative to the control's parent. The strips and the middle fill the
    // window's height exactly: 43 + 446 + 41 = 530.
    QTest::newRow("ImageGraph") << "ImageGraph" << "FormGraphical" << QRect(0, 43, 784, 446) << true;
    QTest::newRow("PanelJisuu") << "PanelJisuu" << "FormGraphical" << QRect(0, 0, 784, 43) << true;
    QTest::newRow("EditJisuu") << "EditJisuu" << "PanelJisuu" << QRect(251, 12, 497, 23) << true;
    QTest::newRow("PanelMemo") << "PanelMemo" << "FormGraphical" << QRect(0, 43, 784, 446) << false;
    // Expected as shown although its panel starts hidden, because the column tells only whether
    // the control itself was hidden.
    QTest::newRow("MemoMatrix") << "MemoMatrix" << "PanelMemo" << QRect(1, 253, 782, 192) << true;
    QTest::newRow("MemoProcess") << "MemoProcess" << "PanelMemo" << QRect(1, 1, 782, 252) << true;
    QTest::newRow("PanelBottom") << "PanelBottom" << "FormGraphical" << QRect(0, 489, 784, 41) << true;
    QTest::newRow("ButtonJudge") << "ButtonJudge" << "PanelBottom" << QRect(66, 11, 100, 24) << true;
    QTest::newRow("ButtonHyouji") << "ButtonHyouji" << "PanelBottom" << QRect(248, 11, 100, 24) << true;
    QTest::newRow("ButtonClose") << "ButtonClose" << "PanelBottom" << QRect(613, 11, 100, 24) << true;
    QTest::newRow("ButtonSetsumei") << "ButtonSetsumei" << "PanelBottom" << QRect(431, 11, 100, 24) << true;
    QTest::newRow("MemoSetsumei") << "MemoSetsumei" << "FormGraphical" << QRect(117, 93, 592, 265) << true;
}

void TestWindow::controlsStandWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, shown);

    QCOMPARE(form_->size(), QSize(784, 530));
    // The listings are laid out inside their strip once it is first shown.
    form_->PanelMemo->show();
    // Runs the layout that showing the panel has caused; without it the listings might not have
    // their final geometry yet.
    QCoreApplication::processEvents();
    // Hidden again before the checks, since the PanelMemo row expects the state in which the
    // window starts.
    form_->PanelMemo->hide();

    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    // isHidden() ignores the parents, where isVisible() would be false for both listings inside
    // the hidden panel.
    QCOMPARE(!control->isHidden(), shown);
}

// Drops the alpha byte, so that only the colour is compared; the expected values are masked in the
// same way.
static QRgb pixelAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

void TestWindow::colorsAndFonts()
{
    const QImage shot = form_->grab().toImage();
    // The sample points avoid the controls. The text box ends at 251 + 497 = 748 and the last
    // button at 613 + 100 = 713, so x = 770 shows bare strip in both. The explanation spans x from
    // 117 to 708, so (700, 350) lies inside it and (40, 300) beside it.
    QCOMPARE(pixelAt(shot, 770, 25), qRgb(255, 204, 255) & 0xFFFFFF);   // top strip
    QCOMPARE(pixelAt(shot, 770, 510), qRgb(255, 255, 187) & 0xFFFFFF);  // bottom strip
    QCOMPARE(pixelAt(shot, 700, 350), qRgb(204, 238, 238) & 0xFFFFFF);  // explanation
    QCOMPARE(pixelAt(shot, 40, 300), qRgb(238, 238, 238) & 0xFFFFFF);   // middle, nothing drawn

    // Gives the first family asked for, which need not be the face that is drawn; QFontInfo below
    // tells the latter.
    const auto font = [](const QWidget* widget) {
        return QPair<QString, int>(widget->font().families().value(0), widget->font().pixelSize());
    };
    // The Windows faces first where they are installed, else the IPA faces.
    const QString mincho = FamiliesFor(QStringLiteral("ＭＳ 明朝"), {QStringLiteral("IPAMincho")}).constFirst();
    const QString gothic = FamiliesFor(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")}).constFirst();
#ifndef Q_OS_WIN
    // On Windows the first choice may be the system's own face, so the name is fixed only
    // elsewhere.
    QCOMPARE(mincho, QStringLiteral("IPAMincho"));
#endif
    QCOMPARE(font(form_), qMakePair(mincho, 13));
    QCOMPARE(font(form_->ButtonJudge), qMakePair(mincho, 13));
    QCOMPARE(font(form_->PanelJisuu), qMakePair(gothic, 15));
    QCOMPARE(font(form_->EditJisuu), qMakePair(gothic, 15));
    QCOMPARE(font(form_->MemoMatrix), qMakePair(gothic, 16));
    QCOMPARE(font(form_->MemoProcess), qMakePair(gothic, 12));
    QCOMPARE(font(form_->MemoSetsumei), qMakePair(mincho, 15));
    // What is really drawn is a Japanese face; in the listings a fixed-pitch one.
    QCOMPARE(QFontInfo(form_->MemoProcess->font()).family(), QStringLiteral("IPAGothic"));
    QCOMPARE(QFontInfo(form_->MemoSetsumei->font()).family(), QStringLiteral("IPAMincho"));
    const QFontMetrics listing(form_->MemoMatrix->font());
    // Four characters must be exactly twice as wide as two, or the columns of the matrix would not
    // line up.
    QCOMPARE(listing.horizontalAdvance(QStringLiteral(" 0 1")), 2 * listing.horizontalAdvance(QStringLiteral(" 0")));
}

void TestWindow::startsWithTheTextSelected()
{
    QCOMPARE(QApplication::focusWidget(), form_->EditJisuu);
    QCOMPARE(form_->EditJisuu->selectedText(), form_->EditJisuu->text());
    // Typed without a click or a selection made by the test: the keys replace the default text
    // only because it was selected at the start.
    QTest::keyClicks(form_->EditJisuu, QStringLiteral("1 1"));
    QCOMPARE(form_->EditJisuu->text(), QStringLiteral("1 1"));
}

void TestWindow::judgesByMouseAndByAltJ()
{
    clickJudge();
    // The count fits the given sequence, the sorted one and one line for each reduction. From 4 3
    // 3 2 2 2 2 1 1 the reductions give 2 2 2 2 1 1 1 1, then 2 1 1 1 1 1 1, then 1 1 1 1 0 0,
    // then 1 1 0 0 0, then 0 0 0 0: seven lines in all. The matrix has one line for each of the
    // nine vertices.
    QCOMPARE(processLines().size(), 7);
    QCOMPARE(matrixLines().size(), 9);

    type(QStringLiteral("1 1"));
    QTest::keyClick(form_, Qt::Key_J, Qt::AltModifier);
    // Polls while events run, so a judgement that comes slightly later than the key press is
    // accepted here; altLetterJudgesAtOnce is the stricter test.
    QTRY_COMPARE(processLines().size(), 3);
    QCOMPARE(matrixLines(), QStringList({QStringLiteral(" 0 1"), QStringLiteral(" 1 0")}));
}

void TestWindow::altLetterJudgesAtOnce()
{
    // Each press judges as it is made, also a second one right after the
    // first: nothing waits for the button to be shown pressed.
    type(QStringLiteral("1 1"));
    QTest::keyClick(form_, Qt::Key_J, Qt::AltModifier);
    // A plain comparison without waiting, so the judgement must be finished when keyClick returns.
    QCOMPARE(processLines().size(), 3);
    // Another text gives another number of lines, 4 instead of 3, which tells the second judgement
    // from the first.
    form_->EditJisuu->setText(QStringLiteral("1 1 1 1"));
    QTest::keyClick(form_, Qt::Key_J, Qt::AltModifier);
    QCOMPARE(processLines().size(), 4);
    QVERIFY(!form_->ButtonJudge->isDown());
}

void TestWindow::enterAndEscapeDoNothing()
{
    // Return and the keypad's Enter are different key codes and are tried separately.
    QTest::keyClick(form_->EditJisuu, Qt::Key_Return);
    QTest::keyClick(form_->EditJisuu, Qt::Key_Enter);
    QTest::keyClick(form_->EditJisuu, Qt::Key_Escape);
    // An effect that was only queued must have its chance to happen before the test concludes that
    // nothing did.
    QVERIFY(PostedEventsDelivered());
    QCOMPARE(processLines(), QStringList());
    QVERIFY(form_->isVisible());
}

void TestWindow::enterOnAFocusedButtonPressesIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("effects");

    // Each button is paired with the one effect that can be seen from outside when it is pressed.
    const QList<QPair<const char*, QString>> buttons = {
        {"ButtonJudge", QStringLiteral("judged")},
        {"ButtonHyouji", QStringLiteral("listings shown")},
        {"ButtonSetsumei", QStringLiteral("explanation hidden")},
        {"ButtonClose", QStringLiteral("closed")},
    };
    for (const auto& [name, effect] : buttons) {
        QTest::addRow("%s, Return", name) << name << int(Qt::Key_Return) << Qt::KeyboardModifiers() << QStringList{effect};
        // A real keypad press carries this modifier, so the row sends it too.
        QTest::addRow("%s, keypad Enter", name) << name << int(Qt::Key_Enter)
                                                << Qt::KeyboardModifiers(Qt::KeypadModifier) << QStringList{effect};
    }
    // Escape on a focused button must have no effect, hence the empty list.
    QTest::newRow("ButtonJudge, Escape") << "ButtonJudge" << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << QStringList();
}

void TestWindow::enterOnAFocusedButtonPressesIt()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, effects);

    // Reached from the text box by the keyboard, as a user would.
    auto* pushButton = form_->findChild<QPushButton*>(button);
    QVERIFY(pushButton != nullptr);
    // The limit of eight presses ends the loop even if Tab never reaches the button; the
    // comparison after it then reports the failure.
    for (int press = 0; press < 8 && QApplication::focusWidget() != pushButton; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pushButton);
    QTest::keyClick(pushButton, Qt::Key(key), modifiers);

    // All four effects are looked for in every row, so a key that presses the right button but
    // also triggers something else fails as well. They are gathered in a fixed order for the
    // comparison.
    QStringList seen;
    if (!processLines().isEmpty())
        seen.append(QStringLiteral("judged"));
    if (form_->PanelMemo->isVisible())
        seen.append(QStringLiteral("listings shown"));
    // isHidden() is needed here: closing the window makes its children invisible too, and
    // isVisible() would then report the explanation as hidden in the ButtonClose rows.
    if (form_->MemoSetsumei->isHidden())
        seen.append(QStringLiteral("explanation hidden"));
    if (!form_->isVisible())
        seen.append(QStringLiteral("closed"));
    QCOMPARE(seen, effects);
}

void TestWindow::togglesShowAndHide()
{
    QTest::mouseClick(form_->ButtonJudge, Qt::LeftButton);
    const QStringList lines = processLines();

    QTest::mouseClick(form_->ButtonHyouji, Qt::LeftButton);
    QVERIFY(form_->PanelMemo->isVisible());
    QTest::keyClick(form_, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(!form_->PanelMemo->isVisible());
    QCOMPARE(processLines(), lines);   // kept while hidden

    QTest::mouseClick(form_->ButtonSetsumei, Qt::LeftButton);
    QVERIFY(!form_->MemoSetsumei->isVisible());
    QTest::keyClick(form_, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(form_->MemoSetsumei->isVisible());
    QCOMPARE(form_->MemoSetsumei->toPlainText().count(u'\n'), 16);
    // The captions stay the same whether the panel and the explanation are shown or hidden.
    QCOMPARE(form_->ButtonHyouji->text(), QStringLiteral("表示切替 (&D)"));
    QCOMPARE(form_->ButtonSetsumei->text(), QStringLiteral("説明表示 (&H)"));

    // With both shown, the explanation lies over the listings.
    QTest::mouseClick(form_->ButtonHyouji, Qt::LeftButton);
    // childAt() returns the innermost widget, which for a text control is its viewport. The point
    // (300, 200) lies in both the explanation and the process listing, while (30, 200) is left of
    // the explanation, which starts at x = 117.
    QCOMPARE(form_->childAt(300, 200), form_->MemoSetsumei->viewport());
    QCOMPARE(form_->childAt(30, 200), form_->MemoProcess->viewport());
}

void TestWindow::clickOnTheExplanationHidesIt()
{
    // An empty line, far from the bracketed word.
    QWidget* viewport = form_->MemoSetsumei->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, 5));
    QVERIFY(form_->MemoSetsumei->isHidden());
    QCOMPARE(processLines(), QStringList());   // nothing beneath took the click

    QTest::mouseClick(form_->ButtonSetsumei, Qt::LeftButton);
    // The right button must leave the explanation alone. The left click that follows at the same
    // point hides it, so the mouse button makes the difference and not the place.
    QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(300, 120));
    QVERIFY(!form_->MemoSetsumei->isHidden());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(300, 120));
    QVERIFY(form_->MemoSetsumei->isHidden());
}

void TestWindow::tabOrder()
{
    // Notes the focused control before each press of Tab, starting from the text box. Eight
    // entries are more than one full round in both cases below, so the return to the start is
    // checked as well.
    const auto cycle = [this] {
        QStringList names;
        form_->EditJisuu->setFocus();
        for (int press = 0; press < 8; ++press) {
            names.append(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return names;
    };
    QCOMPARE(cycle(), QStringList({"EditJisuu", "ButtonJudge", "ButtonHyouji", "ButtonClose", "ButtonSetsumei",
                                   "EditJisuu", "ButtonJudge", "ButtonHyouji"}));
    form_->PanelMemo->show();
    // The listings join the round only while their panel is shown, the matrix first although it
    // stands below the process listing. Tab also moves on from them instead of typing a tab
    // character. The explanation is in neither round.
    QCOMPARE(cycle(), QStringList({"EditJisuu", "MemoMatrix", "MemoProcess", "ButtonJudge", "ButtonHyouji",
                                   "ButtonClose", "ButtonSetsumei", "EditJisuu"}));

    // Focus coming back by Tab selects the whole text again.
    form_->ButtonSetsumei->setFocus();
    QTest::keyClick(form_->ButtonSetsumei, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->EditJisuu);
    QCOMPARE(form_->EditJisuu->selectedText(), form_->EditJisuu->text());
}

void TestWindow::contentsAcrossJudgements()
{
    // First judgement not graphical: the picture stays empty.
    type(QStringLiteral("1"));
    // Set up before the click, because clickJudge() does not return until the box has been closed.
    WhenModalBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    clickJudge();
    // For a single number the given and the sorted sequence look alike, hence the same line twice.
    QCOMPARE(processLines(), QStringList({QStringLiteral("  A( 1)"), QStringLiteral("  A( 1)")}));
    QCOMPARE(matrixLines(), QStringList());
    // No picture exists until a first graph has been drawn.
    QVERIFY(form_->ImageGraph->Picture().isNull());

    type(QStringLiteral("2 2 3 1"));
    clickJudge();
    const QStringList matrix = matrixLines();
    // A copy of its own, to be compared after the failed judgements.
    const QImage picture = form_->ImageGraph->Picture().copy();
    QCOMPARE(matrix.size(), 4);

    type(QStringLiteral("3 3 1 1"));
    WhenModalBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    clickJudge();
    // The given sequence, the sorted one and the 2 0 0 left after the first reduction, where the
    // method can go no further.
    QCOMPARE(processLines().size(), 3);
    QCOMPARE(matrixLines(), matrix);
    QVERIFY(form_->ImageGraph->Picture() == picture);

    type(QStringLiteral("5 99"));
    WhenModalBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    clickJudge();
    // Unreadable input empties the process listing, whereas a sequence that is not graphical
    // leaves its steps there. The matrix and the picture survive both.
    QCOMPARE(processLines(), QStringList());
    QCOMPARE(matrixLines(), matrix);
    QVERIFY(form_->ImageGraph->Picture() == picture);

    // Text typed into the listings is lost at the next judgement.
    form_->PanelMemo->show();
    QTest::keyClicks(form_->MemoProcess, QStringLiteral("xyz"));
    QTest::keyClicks(form_->MemoMatrix, QStringLiteral("xyz"));
    type(QStringLiteral("1 1"));
    clickJudge();
    QCOMPARE(processLines().size(), 3);
    QCOMPARE(matrixLines(), QStringList({QStringLiteral(" 0 1"), QStringLiteral(" 1 0")}));
}

void TestWindow::notGraphicalDialog_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("closeBy");   // 0 Enter, 1 Esc, 2 click on OK
    QTest::newRow("3 3 1 1, Enter") << QStringLiteral("3 3 1 1") << 0;
    QTest::newRow("3 3 1 1, Esc") << QStringLiteral("3 3 1 1") << 1;
    QTest::newRow("empty, click") << QString() << 2;
}

void TestWindow::notGraphicalDialog()
{
    QFETCH(QString, text);
    QFETCH(int, closeBy);
    // Set directly because type() cannot enter an empty text: with no key to send, the selected
    // old text would stay.
    form_->EditJisuu->setText(text);
    BoxContents seen;
    WhenModalBox([&seen, closeBy](QMessageBox* box) {
        seen = ReadBox(box);
        // One button is both the default and the escape button, so Enter and Esc close the box in
        // the same way.
        QCOMPARE(box->defaultButton(), box->escapeButton());
        if (closeBy == 0)
            QTest::keyClick(box, Qt::Key_Return);
        else if (closeBy == 1)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    clickJudge();
    // The handler filled seen while clickJudge() was still running; had no box opened, the caption
    // would still be empty.
    QCOMPARE(seen.caption, QStringLiteral("Ｈａｖｅｌ-Ｈａｋｉｍｉ の判定法"));
    QCOMPARE(seen.text, QStringLiteral("\n\u3000\u3000ｎｏｔ Ｇｒａｐｈｉｃａｌ\u3000\u3000\n"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QStringList({QStringLiteral("OK")}));
}

void TestWindow::boxBlocksTheWindow()
{
    // While the dialog is up, neither a click on a button nor Alt+J reaches the window.
    form_->EditJisuu->setText(QStringLiteral("1"));
    bool delivered = false;
    // Both starting values are ones that the checks below reject, so a handler that never ran
    // cannot pass for a blocked window.
    bool panelShown = true;
    int linesSeen = -1;
    WhenModalBox([&](QMessageBox* box) {
        // The events go to the QWindow and not to the widgets: they then take the path of real
        // input, where Qt holds back what a modal box blocks. Events sent to a widget directly
        // would get past that.
        QWindow* window = form_->windowHandle();
        // The position must be in the window's coordinates, since the window and not the button
        // receives the click.
        const QPoint hyouji = form_->ButtonHyouji->mapTo(form_, form_->ButtonHyouji->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, hyouji);
        QTest::keyClick(window, Qt::Key_J, Qt::AltModifier);
        // Waits until the queued events have run; without this the checks could look before a
        // click that slipped through took effect.
        delivered = PostedEventsDelivered();
        panelShown = form_->PanelMemo->isVisible();
        linesSeen = MemoLines(form_->MemoProcess).size();
        QTest::keyClick(box, Qt::Key_Return);
    });
    clickJudge();
    QVERIFY(delivered);
    QVERIFY(!panelShown);
    // The two lines come from the judgement that opened the box, so the listing is already filled
    // while the box is up.
    QCOMPARE(linesSeen, 2);

    // Once it is closed, Alt+J judges again.
    QTRY_COMPARE(QApplication::activeWindow(), form_);
    form_->EditJisuu->setText(QStringLiteral("1 1"));
    QTest::keyClick(form_, Qt::Key_J, Qt::AltModifier);
    QTRY_COMPARE(processLines().size(), 3);
}

void TestWindow::boxBelongsToTheWindow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("active");   // whether the window is active when the box opens
    QTest::newRow("not graphical") << QStringLiteral("3 3 1 1") << true;
    QTest::newRow("error") << QStringLiteral("27") << true;
    // As on a Wayland compositor without a keyboard, which activates nothing.
    QTest::newRow("not graphical, nothing active") << QStringLiteral("3 3 1 1") << false;
}

void TestWindow::boxBelongsToTheWindow()
{
    // The window system keeps a box above the window it belongs to; it
    // stays modal for the whole program.
    QFETCH(QString, text);
    QFETCH(bool, active);
    type(text);
    if (!active) {
        QApplication::setActiveWindow(nullptr);
        QVERIFY(QApplication::activeWindow() == nullptr);
    }
    // Properties of the box are recorded by the handler, as the box is no longer there to be asked
    // once the click returns.
    const QWidget* parent = nullptr;
    const QWindow* transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    WhenModalBox([&](QMessageBox* box) {
        parent = box->parentWidget();
        // The parent widget and the parent known to the window system are separate properties, so
        // both are recorded and checked.
        transientParent = box->windowHandle()->transientParent();
        modality = box->windowModality();
        QTest::keyClick(box, Qt::Key_Return);
    });
    clickJudge();
    QVERIFY(!ModalBoxAwaited());
    QCOMPARE(parent, form_);
    QCOMPARE(transientParent, form_->windowHandle());
    QCOMPARE(modality, Qt::ApplicationModal);
}

void TestWindow::errorBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("27") << QStringLiteral("27") << QStringLiteral("範囲チェックエラー.");
    // The largest 32-bit signed integer can still be read as a number and fails only the range
    // check; one more overflows and gives the other message.
    QTest::newRow("2147483647") << QStringLiteral("2147483647") << QStringLiteral("範囲チェックエラー.");
    QTest::newRow("2147483648") << QStringLiteral("2147483648") << QStringLiteral("整数のオーバーフロー.");
    QTest::newRow("comma") << QStringLiteral("3,3") << QStringLiteral("半角の数字と空白以外の文字「,」があります.");
    // Each number is valid by itself, and it is their count that goes over the limit of 26.
    QTest::newRow("27 numbers") << QStringList(27, QStringLiteral("1")).join(u' ') << QStringLiteral("頂点は26個以下にしてください.");
}

void TestWindow::errorBox()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    type(text);
    BoxContents seen;
    WhenModalBox([&seen](QMessageBox* box) {
        seen = ReadBox(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(form_, Qt::Key_J, Qt::AltModifier);
    // The box may open only after keyClick has returned, so this waits until the handler has been
    // used up.
    QTRY_VERIFY(!ModalBoxAwaited());
    QCOMPARE(seen.text, shown);
    QCOMPARE(seen.caption, QStringLiteral("Ｈａｖｅｌ-Ｈａｋｉｍｉ の判定法"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QStringList({QStringLiteral("OK")}));
    QCOMPARE(processLines(), QStringList());

    // The window goes on working.
    type(QStringLiteral("4 1 2 3 2 2 3 2 1"));
    clickJudge();
    QCOMPARE(processLines().size(), 7);
}

void TestWindow::boxesStandInTheMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("not graphical") << QStringLiteral("3 3 1 1");
    QTest::newRow("error") << QStringLiteral("27");
}

void TestWindow::boxesStandInTheMiddle()
{
    // The box's outer frame in the middle of the screen, and its button in
    // the middle of the box, below the text.
    QFETCH(QString, text);
    type(text);
    bool placed = false;
    QRect frame;
    QRect available;
    int boxWidth = 0;
    // The positions start at -1, which the checks below reject if the handler never sets them.
    int buttonCentre = -1;
    int buttonTop = -1;
    int textBottom = -1;
    WhenModalBox([&](QMessageBox* box) {
        // The frame is known once the box is shown; it is then placed again,
        // by a queued call.
        placed = QTest::qWaitForWindowExposed(box) && PostedEventsDelivered();
        frame = box->frameGeometry();
        available = box->screen()->availableGeometry();
        boxWidth = box->width();
        const QAbstractButton* ok = box->buttons().first();
        // The middle of the button's width, converted to the box's coordinates.
        buttonCentre = ok->mapTo(box, QPoint(ok->width() / 2, 0)).x();
        buttonTop = ok->mapTo(box, QPoint()).y();
        // The object name that Qt gives to the text label of a message box. If no such label is
        // found, textBottom stays at -1 and its check fails.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        textBottom = label != nullptr ? label->mapTo(box, QPoint(0, label->height())).y() : -1;
        QTest::keyClick(box, Qt::Key_Return);
    });
    clickJudge();
    QVERIFY(!ModalBoxAwaited());
    QVERIFY(placed);

    // One pixel of play allows for integer halves: a box 201 wide has its middle at 100.
    QVERIFY2(boxWidth > 0 && std::abs(buttonCentre - boxWidth / 2) <= 1,
             qPrintable(QStringLiteral("button centred at %1 in a box %2 wide").arg(buttonCentre).arg(boxWidth)));
    QVERIFY(textBottom > 0 && buttonTop >= textBottom);
    // The frame includes the title bar, and the available area leaves out what the desktop
    // reserves, such as a task bar.
    const QPoint offset = frame.center() - available.center();
    QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
             qPrintable(QStringLiteral("frame at %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
}

void TestWindow::stripsStretchAndControlsStay()
{
    form_->resize(1200, 800);
    // Waits for the new layout to arrive; the comparisons after it can then be made at once.
    QTRY_COMPARE(form_->PanelJisuu->width(), 1200);
    // The bottom strip keeps its height and moves down to 800 - 41 = 759; the middle gets 759 - 43
    // = 716.
    QCOMPARE(form_->PanelBottom->geometry(), QRect(0, 759, 1200, 41));
    QCOMPARE(form_->ImageGraph->geometry(), QRect(0, 43, 1200, 716));
    QCOMPARE(form_->PanelMemo->geometry(), QRect(0, 43, 1200, 716));
    // The same rectangles as in controlsStandWhereTheyBelong: the inner controls neither move nor
    // stretch with the window.
    QCOMPARE(form_->EditJisuu->geometry(), QRect(251, 12, 497, 23));
    QCOMPARE(form_->ButtonClose->geometry(), QRect(613, 11, 100, 24));
    QCOMPARE(form_->MemoSetsumei->geometry(), QRect(117, 93, 592, 265));
}

void TestWindow::closeButtonClosesTheWindow()
{
    QTest::keyClick(form_, Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(!form_->isVisible());
}

// A session where nothing has been copied yet: its clipboard offers data
// without a single format (docs/qt-workarounds.md).
void TestWindow::pasteIntoAListingWithNothingCopied()
{
    // Puts text in the process listing, so that an unwanted change to it can be seen.
    clickJudge();
    QTest::keyClick(form_, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(form_->MemoProcess->isVisible());
    const QString listed = form_->MemoProcess->toPlainText();
    // The clipboard takes ownership of the object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);   // as X11 gives it: no owner, no format
    for (QPlainTextEdit* memo : {form_->MemoProcess, form_->MemoMatrix}) {
        // Both usual paste shortcuts are tried in both listings.
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCOMPARE(form_->MemoProcess->toPlainText(), listed);

    // What has been copied is pasted as ever: the listings are the user's
    // to write in.
    QGuiApplication::clipboard()->setText(QStringLiteral("メモ"));
    QTest::keyClick(form_->MemoMatrix, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(form_->MemoMatrix->toPlainText().contains(QStringLiteral("メモ")));
}

int main(int argc, char** argv)
{
    // Must exist before any widget and outlive them all. As the first local object it is also the
    // last to be destroyed, after test and the window it holds.
    Application application(argc, argv);
    // The boxes take their caption from this; fixedTexts and the dialog tests expect it to be set.
    SetBoxTitle(ApplicationTitle);
    // The tests close their window again and again. Without this, closing the last one would ask
    // the application to quit while further tests still need its event handling.
    application.setQuitOnLastWindowClosed(false);
    TestWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window.moc"
