// Long texts in the degree box: an edit that would pass the limit is refused
// as a whole and said so, whichever way the text comes in; up to the limit
// nothing is cut, and the undo history does not grow without end.

#include "platform/dialogs.h"
#include "platform/lines.h"
#include "support/modal_box.h"
#include "support/shown_window.h"
#include "window/degree_text_limit.h"
#include "window/form_graphical.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

QString ones(qsizetype length)
{
    QString text = QStringLiteral("1 ").repeated(length / 2 + 1);
    text.truncate(length);
    return text;
}

} // namespace

class TestLongTexts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusedAsAWhole_data();
    void refusedAsAWhole();
    void takenUpToTheLimit();
    void judgedWhole();
    void undoHistoryIsBounded();

private:
    QLineEdit* edit() const { return form_->EditJisuu; }
    void paste(const QString& text);

    ShownWindow window_;
    TFormGraphical* form_ = nullptr;
    MessageSeam previousSeam_;
    QStringList messages_;
};

void TestLongTexts::init()
{
    messages_.clear();
    previousSeam_ = SetMessageSeam([this](const QString& text) { messages_.append(text); });
    form_ = window_.Show();
    QVERIFY(form_ != nullptr);
}

void TestLongTexts::cleanup()
{
    window_.Close();
    form_ = nullptr;
    SetMessageSeam(previousSeam_);
}

void TestLongTexts::paste(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
}

void TestLongTexts::refusedAsAWhole_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("added");

    const QString full = ones(MaxDegreeTextLength);
    QTest::newRow("paste over the selection") << "paste" << QStringLiteral("4 1 2 3 2 2 3 2 1") << 1'000'000;
    QTest::newRow("paste one too many") << "paste" << QString() << MaxDegreeTextLength + 1;
    QTest::newRow("paste at the end") << "paste at end" << ones(MaxDegreeTextLength - 10) << 11;
    QTest::newRow("a key on a full box") << "key" << full << 1;
    QTest::newRow("paste from the menu") << "menu" << QStringLiteral("1 1") << MaxDegreeTextLength;
    QTest::newRow("drop") << "drop" << QStringLiteral("1 1") << MaxDegreeTextLength;
    QTest::newRow("input method") << "input method" << QStringLiteral("1 1") << MaxDegreeTextLength;
}

void TestLongTexts::refusedAsAWhole()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(int, added);

    edit()->setText(before);
    edit()->setCursorPosition(int(before.size()));
    if (how == u"paste") {
        edit()->selectAll();
        paste(ones(added));
    } else if (how == u"paste at end") {
        paste(ones(added));
    } else if (how == u"menu") {
        QGuiApplication::clipboard()->setText(ones(added));
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, edit()->rect().center(), edit()->mapToGlobal(edit()->rect().center()));
        QCoreApplication::sendEvent(edit(), &menuEvent);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        const QList<QAction*> actions = menu->actions();
        const auto pasteAction = std::find_if(actions.begin(), actions.end(),
                                              [](QAction* action) { return action->text().startsWith(QStringLiteral("&Paste")); });
        QVERIFY(pasteAction != actions.end());
        (*pasteAction)->trigger();
        menu->close();
    } else if (how == u"key") {
        QTest::keyClick(edit(), Qt::Key_2);
    } else if (how == u"drop") {
        QMimeData data;
        data.setText(ones(added));
        const QPointF at = edit()->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit(), &drop);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(ones(added));
        QCoreApplication::sendEvent(edit(), &commit);
    }

    const qsizetype selected = how == u"paste" ? before.size() : 0;
    const qsizetype attempted = before.size() - selected + added;
    QCOMPARE(edit()->text(), before);
    QTRY_COMPARE(messages_, QStringList{DegreeTextTooLongMessage(attempted)});
    // The text, not only its start, is there to judge.
    QVERIFY(edit()->isEnabled() && !edit()->isReadOnly());
}

void TestLongTexts::takenUpToTheLimit()
{
    edit()->selectAll();
    paste(ones(MaxDegreeTextLength));
    QCOMPARE(edit()->text().size(), MaxDegreeTextLength);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    QTest::keyClick(edit(), Qt::Key_5);
    QCOMPARE(edit()->text().right(2), QStringLiteral("15"));
    QVERIFY(PostedEventsDelivered());
    QCOMPARE(messages_, QStringList());

    QCOMPARE(DegreeTextTooLongMessage(1'234'567),
             QStringLiteral("次数の列が長すぎるため、この入力は受け付けませんでした。\r"
                            "次数の列は 10,000 文字までです。この入力では 1,234,567 文字になります。\r"
                            "次数の列は入力の前のままです。"));
}

// A number far along the longest text still counts: the reading meets it
// after the spaces and stops the judgement at it.
void TestLongTexts::judgedWhole()
{
    QString text(MaxDegreeTextLength - 2, QChar(u' '));
    text += QStringLiteral("30");
    edit()->selectAll();
    paste(text);
    QCOMPARE(edit()->text(), text);

    BoxContents seen;
    WhenModalBox([&seen](QMessageBox* box) {
        seen = ReadBox(box);
        box->accept();
    });
    QTest::keyClick(form_, Qt::Key_J, Qt::AltModifier);
    QTRY_VERIFY(!ModalBoxAwaited());
    QCOMPARE(seen.text, QStringLiteral("範囲チェックエラー."));
    QCOMPARE(MemoLines(form_->MemoProcess), QStringList());
}

void TestLongTexts::undoHistoryIsBounded()
{
    // Small edits keep their undo steps, as ever.
    edit()->selectAll();
    QTest::keyClicks(edit(), QStringLiteral("3 3"));
    QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit()->text(), QStringLiteral("4 1 2 3 2 2 3 2 1"));

    // Large ones drop it once they add up to the budget, and the selection
    // stays where it was.
    const QString large = ones(MaxDegreeTextLength);
    for (qsizetype held = 0; held <= UndoHistoryBudget; held += 2 * MaxDegreeTextLength) {
        edit()->selectAll();
        paste(large);
    }
    edit()->setSelection(20, -10);
    QTRY_VERIFY(!edit()->isUndoAvailable());
    QCOMPARE(edit()->text(), large);
    QCOMPARE(edit()->selectionStart(), 10);
    QCOMPARE(edit()->cursorPosition(), 10);
    QCOMPARE(messages_, QStringList());
}

QTEST_MAIN(TestLongTexts)
#include "test_long_texts.moc"
