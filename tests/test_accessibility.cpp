// What a screen reader is given, read through Qt's accessibility interfaces:
// names, descriptions, roles and relations, the picture in words, and the
// events that carry a verdict.

#include "support/judgement_fixture.h"
#include "support/modal_box.h"
#include "views/graph_image.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

// Counts the times a widget is shown: each show is the ObjectShow event that
// Qt passes on to a screen reader. (Qt sends accessibility events only while
// a screen reader listens, which the offscreen platform never has; the test
// through the real accessibility bus hears them.)
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Shows += event->type() == QEvent::Show;
        return false;
    }
};

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namesDescriptionsAndRoles();
    void textBoxIsLabelledByTheCaption();
    void pictureKeepsTheLastGraphInWords();
    void graphicalVerdictIsAnnounced();
    void errorSuggestionIsHeardNotSeen();

private:
    QString pictureDescription() const
    {
        return QAccessible::queryAccessibleInterface(window_->Form().ImageGraph)->text(QAccessible::Description);
    }
    void clickJudge(const QString& text);

    std::unique_ptr<JudgementWindow> window_;
};

void TestAccessibility::init()
{
    window_ = std::make_unique<JudgementWindow>();
    window_->Form().show();
    QVERIFY(QTest::qWaitForWindowActive(&window_->Form()));
}
void TestAccessibility::cleanup()
{
    QVERIFY(!ModalBoxAwaited());
    window_.reset();
}

void TestAccessibility::clickJudge(const QString& text)
{
    window_->Form().EditJisuu->setText(text);
    QTest::mouseClick(window_->Form().ButtonJudge, Qt::LeftButton);
}

void TestAccessibility::namesDescriptionsAndRoles()
{
    TFormGraphical& form = window_->Form();
    const struct {
        QWidget* widget;
        QString name;
        QAccessible::Role role;
    } controls[] = {
        {form.EditJisuu, QStringLiteral("各頂点の次数の列 （26個以下）"), QAccessible::EditableText},
        {form.MemoProcess, QStringLiteral("判定の過程"), QAccessible::EditableText},
        {form.MemoMatrix, QStringLiteral("隣接行列"), QAccessible::EditableText},
        {form.ImageGraph, QStringLiteral("グラフの図"), QAccessible::Client},
        {form.MemoSetsumei, QStringLiteral("説明"), QAccessible::EditableText},
        {form.ButtonJudge, QStringLiteral("判定 (J)"), QAccessible::Button},
        {form.ButtonHyouji, QStringLiteral("表示切替 (D)"), QAccessible::Button},
        {form.ButtonClose, QStringLiteral("終了 (X)"), QAccessible::Button},
        {form.ButtonSetsumei, QStringLiteral("説明表示 (H)"), QAccessible::Button},
    };
    for (const auto& control : controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.widget);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), control.name);
        QCOMPARE(accessible->role(), control.role);
        // A description in words, never the name the code uses.
        const QString description = accessible->text(QAccessible::Description);
        QVERIFY2(!description.isEmpty() && !description.contains(control.widget->objectName()),
                 qPrintable(control.widget->objectName() + QStringLiteral(": ") + description));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(form.EditJisuu)->text(QAccessible::Description),
             QStringLiteral("0 から 26 までの整数を空白で区切って、26 個まで"));

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), form.windowTitle());
}

void TestAccessibility::textBoxIsLabelledByTheCaption()
{
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(window_->Form().EditJisuu);
    const auto labels = box->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    const QString caption = labels.first().first->text(QAccessible::Name);
    QCOMPARE(caption, QStringLiteral("　各頂点の次数の列 （26個以下）"));
    // The name holds the caption as it is seen, so that a pupil who speaks
    // what he sees to voice control reaches the text box.
    QVERIFY2(box->text(QAccessible::Name).contains(caption.trimmed()), qPrintable(box->text(QAccessible::Name)));
    QCOMPARE(labels.first().first->object()->parent(), window_->Form().PanelJisuu);
}

void TestAccessibility::pictureKeepsTheLastGraphInWords()
{
    QCOMPARE(pictureDescription(), QStringLiteral("まだグラフは描かれていません。"));

    // "2 2 3 1" builds one graph only: a triangle A, B, C with C–D.
    const QString drawn = QStringLiteral("頂点 4 個、辺 4 本：A–B, A–C, B–C, C–D。");
    window_->Judge(QStringLiteral("2 2 3 1"));
    QCOMPARE(pictureDescription(), drawn);
    for (const QString& text : {QStringLiteral("3 3 1 1"), QStringLiteral("27"), QStringLiteral("1,1")}) {
        window_->JudgeCatching(text);
        QCOMPARE(pictureDescription(), drawn);
    }
    window_->Judge(QStringLiteral("0 0"));
    QCOMPARE(pictureDescription(), QStringLiteral("頂点 2 個、辺 0 本。"));
}

void TestAccessibility::graphicalVerdictIsAnnounced()
{
    auto* notice = window_->Form().findChild<QWidget*>(QStringLiteral("SpokenVerdict"));
    QVERIFY(notice != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    const ShowCounter counter(notice);

    // Every graphical verdict shows the notice anew, also for the same graph.
    for (int press = 1; press <= 2; ++press) {
        clickJudge(QStringLiteral("2 2 3 1"));
        QCOMPARE(counter.Shows, press);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("グラフが存在します。頂点 4 個、辺 4 本。"));
        QVERIFY(!accessible->state().invisible);
    }
    clickJudge(QStringLiteral("0"));
    QCOMPARE(counter.Shows, 3);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("グラフが存在します。頂点 1 個、辺 0 本。"));

    // Not graphical, or unreadable: the box speaks, and the notice is not shown.
    clickJudge(QStringLiteral("3 3 1 1"));   // the fixture notes the message instead of a box
    QCOMPARE(window_->Messages().size(), 1);
    QCOMPARE(counter.Shows, 3);
    WhenModalBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    clickJudge(QStringLiteral("27"));
    QTRY_VERIFY(!ModalBoxAwaited());
    QCOMPARE(counter.Shows, 3);

    // It shows nothing and takes no click: the window looks as it did.
    QVERIFY(notice->size().isEmpty());
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
}

// What to type instead of a degree out of range: the text box's description,
// which a screen reader reads when the focus comes back to the text box as
// the error box closes. Nothing on the screen says it: the caption gives only
// how many degrees, the box only the fault. So a sighted pupil is not told,
// and the conformance report keeps 3.3.3 as not met.
void TestAccessibility::errorSuggestionIsHeardNotSeen()
{
    TFormGraphical& form = window_->Form();
    const QString suggestion = QStringLiteral("0 から 26 まで");
    QVERIFY(QAccessible::queryAccessibleInterface(form.EditJisuu)->text(QAccessible::Description).contains(suggestion));

    QString boxText;
    WhenModalBox([&boxText](QMessageBox* box) {
        boxText = ReadBox(box).text;
        QTest::keyClick(box, Qt::Key_Return);
    });
    clickJudge(QStringLiteral("27"));
    QTRY_VERIFY(!ModalBoxAwaited());
    QCOMPARE(boxText, QStringLiteral("範囲チェックエラー."));

    QStringList seen = {boxText, form.windowTitle()};
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            seen << label->text();
        else if (const auto* button = qobject_cast<const QPushButton*>(widget))
            seen << button->text();
        else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
            seen << memo->toPlainText();
    }
    for (const QString& text : seen)
        QVERIFY2(!text.simplified().remove(u' ').contains(QStringLiteral("0から26")), qPrintable(text));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
