// Long texts in the text box and the two listings: an edit that would pass
// the limit is refused as a whole and said so, whichever way the text comes
// in; up to the limit nothing is cut, and the undo history does not grow
// without end. The same for emoji, which have a limit of their own.

#include "foundation/random.h"
#include "platform/dialogs.h"
#include "support/color_emoji.h"
#include "support/judgement_fixture.h"
#include "support/memo_lines.h"
#include "support/modal_box.h"
#include "support/shown_window.h"
#include "window/form_graphical.h"
#include "window/text_limits.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The editable texts of the window, by the name the tests give them.
struct Guarded {
    QWidget* control;
    QString name;        // as the message names it
    // Counted in UTF-16 units, as QString::size() counts. The emoji limit is not kept here, since
    // MaxColorGlyphs is the same for the three controls.
    qsizetype limit;

    // The cast gives null for the other kind of control, so line() and listing() also tell which
    // kind this is. The methods below rely on one of the two being set.
    auto* line() const { return qobject_cast<QLineEdit*>(control); }
    auto* listing() const { return qobject_cast<QPlainTextEdit*>(control); }
    // Where the mouse and drops land.
    QWidget* surface() const { return listing() ? listing()->viewport() : control; }

    QString text() const { return line() ? line()->text() : listing()->toPlainText(); }
    void setText(const QString& text) const
    {
        // Both calls clear the undo history, so a test starts without undo steps. The cursor must
        // end up behind the text, because the later pastes and keys are meant to append;
        // setPlainText alone would leave it at the start.
        if (line()) {
            line()->setText(text);
            line()->setCursorPosition(int(text.size()));
        } else {
            listing()->setPlainText(text);
            listing()->moveCursor(QTextCursor::End);
        }
    }
    void selectAll() const { line() ? line()->selectAll() : listing()->selectAll(); }
    bool undoAvailable() const { return line() ? line()->isUndoAvailable() : listing()->document()->isUndoAvailable(); }
    // attempted is the length the whole text would have reached, not the length of what came in.
    QString tooLong(qsizetype attempted) const { return RefusalMessage(name, Refused::Length, limit, attempted); }
    QString tooManyEmoji(qsizetype attempted) const { return RefusalMessage(name, Refused::Emoji, MaxColorGlyphs, attempted); }
};

// Drops the text on the surface, as a drag from elsewhere ends there.
void drop(QWidget* surface, const QString& text)
{
    // Lives on the stack and is only pointed to by the two events. That holds because sendEvent
    // delivers them before it returns.
    QMimeData data;
    data.setText(text);
    const QPointF at = surface->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &dropped);
}

} // namespace

// Each test function, and each of its data rows, runs between init() and cleanup() on a freshly
// shown window. What the program would tell the user lands in messages_ through the message seam,
// so a test makes an edit through guarded() and paste() or an event, then compares the text and
// messages_.
class TestLongTexts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusedAsAWhole_data();
    void refusedAsAWhole();
    void takenUpToTheLimit_data();
    void takenUpToTheLimit();
    void judgedWhole();
    void emojiRefusedOverTheirLimit_data();
    void emojiRefusedOverTheirLimit();
    void emojiTakenUpToTheirLimit_data();
    void emojiTakenUpToTheirLimit();
    void undoHistoryIsBounded_data();
    void undoHistoryIsBounded();
    void listingWrittenAfreshByTheNextJudgement();

private:
    QLineEdit* edit() const { return form_->EditJisuu; }
    Guarded guarded(const QString& which) const;
    void paste(QWidget* control, const QString& text);
    static void addControls();

    ShownWindow window_;
    // Belongs to window_ and is valid only between init() and cleanup().
    TFormGraphical* form_ = nullptr;
    MessageSeam previousSeam_;
    // The messages since init(), in the order they came; an empty list means that no edit was
    // refused.
    QStringList messages_;
};

void TestLongTexts::init()
{
    messages_.clear();
    // Set before the window is shown, so that a message during the showing is caught as well. The
    // handler captures this, which is why cleanup() has to put the previous one back.
    previousSeam_ = SetMessageSeam([this](const QString& text) { messages_.append(text); });
    form_ = window_.Show();
    QVERIFY(form_ != nullptr);
    form_->PanelMemo->show();
}

// A name other than the two listings gives the text box, so a misspelt row would quietly test that
// one.
Guarded TestLongTexts::guarded(const QString& which) const
{
    if (which == u"process listing")
        return {form_->MemoProcess, QStringLiteral("判定の過程"), MaxListingLength};
    if (which == u"adjacency listing")
        return {form_->MemoMatrix, QStringLiteral("隣接行列"), MaxListingLength};
    return {form_->EditJisuu, QStringLiteral("次数の列"), MaxDegreeTextLength};
}

void TestLongTexts::addControls()
{
    QTest::addColumn<QString>("which");
}

void TestLongTexts::cleanup()
{
    // The window goes first, while the handler is still in place for anything said on closing.
    window_.Close();
    form_ = nullptr;
    SetMessageSeam(previousSeam_);
}

void TestLongTexts::paste(QWidget* control, const QString& text)
{
    // Goes through the clipboard and Ctrl+V, so the control handles it as it would a user's paste,
    // replacing the selection if there is one.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
}

void TestLongTexts::refusedAsAWhole_data()
{
    addControls();
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("added");

    for (const char* which : {"text box", "process listing", "adjacency listing"}) {
        // Told from the end of the name: "process listing" and "adjacency listing" take the
        // listing limit, "text box" the other.
        const qsizetype limit = QByteArray(which).endsWith("listing") ? MaxListingLength : MaxDegreeTextLength;
        // Starts a row with its first column already filled, so each line below streams only how,
        // before and added.
        const auto row = [which](const char* name) -> QTestData& { return QTest::addRow("%s: %s", which, name) << QString::fromLatin1(which); };
        row("paste over the selection") << "paste" << QStringLiteral("4 1 2 3 2 2 3 2 1") << 1'000'000;
        row("paste one too many") << "paste" << QString() << int(limit + 1);
        // Ten below the limit plus eleven is one too many: with a limit of 10,000, 9,990 + 11 =
        // 10,001.
        row("paste at the end") << "paste at end" << OnesText(limit - 10) << 11;
        row("a key on a full box") << "key" << OnesText(limit) << 1;
        // Here the three characters already present push it over: 3 + 10,000 = 10,003. The
        // incoming text alone would fit.
        row("paste from the menu") << "menu" << QStringLiteral("1 1") << int(limit);
        row("drop") << "drop" << QStringLiteral("1 1") << int(limit);
        row("input method") << "input method" << QStringLiteral("1 1") << int(limit);
    }
    // A line break in a listing is a character too.
    QTest::newRow("process listing: Enter on a full listing") << "process listing" << "enter"
        << QStringLiteral("A( 4)\n").repeated(MaxListingLength / 6) + OnesText(MaxListingLength % 6) << 1;
}

void TestLongTexts::refusedAsAWhole()
{
    QFETCH(QString, which);
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(int, added);

    const Guarded target = guarded(which);
    QWidget* control = target.control;
    QWidget* surface = target.surface();
    target.setText(before);
    // Makes sure the starting text itself went in uncut; otherwise the row would test a shorter
    // text than it says.
    QCOMPARE(target.text().size(), before.size());
    if (how == u"paste") {
        target.selectAll();
        paste(control, OnesText(added));
    } else if (how == u"paste at end") {
        paste(control, OnesText(added));
    } else if (how == u"menu") {
        QGuiApplication::clipboard()->setText(OnesText(added));
        // The event goes to the surface, which for a listing is the viewport and not the control.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, surface->rect().center(), surface->mapToGlobal(surface->rect().center()));
        QCoreApplication::sendEvent(surface, &menuEvent);
        // The menu may open only after the event has been handled, so it is waited for as the
        // active popup.
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        // Qt puts the shortcut behind the action's text, so only the beginning is compared. It is
        // the untranslated English text.
        const QList<QAction*> actions = menu->actions();
        const auto pasteAction = std::find_if(actions.begin(), actions.end(),
                                              [](QAction* action) { return action->text().startsWith(QStringLiteral("&Paste")); });
        QVERIFY(pasteAction != actions.end());
        (*pasteAction)->trigger();
        // Triggering the action from code does not close the menu, and an open popup would stand
        // in the way of what follows.
        menu->close();
    } else if (how == u"key") {
        QTest::keyClick(control, Qt::Key_2);
    } else if (how == u"enter") {
        QTest::keyClick(control, Qt::Key_Return);
    } else if (how == u"drop") {
        drop(surface, OnesText(added));
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(OnesText(added));
        QCoreApplication::sendEvent(control, &commit);
    }

    // Only "paste" selects the old text first, and what is replaced does not count: 17 - 17 +
    // 1,000,000 = 1,000,000. For "paste at end" it is 9,990 - 0 + 11 = 10,001.
    const qsizetype selected = how == u"paste" ? before.size() : 0;
    const qsizetype attempted = before.size() - selected + added;
    // The text must be back to the old one at once, while the message may come a little later and
    // is waited for. Comparing with a list of one also catches a refusal that is said twice.
    QCOMPARE(target.text(), before);
    QTRY_COMPARE(messages_, QStringList{target.tooLong(attempted)});
    // The text, not only its start, is there to judge or to read.
    QVERIFY(control->isEnabled());
}

void TestLongTexts::takenUpToTheLimit_data()
{
    addControls();
    for (const char* which : {"text box", "process listing", "adjacency listing"})
        QTest::newRow(which) << QString::fromLatin1(which);
}

void TestLongTexts::takenUpToTheLimit()
{
    QFETCH(QString, which);
    const Guarded target = guarded(which);
    // Whatever the control shows at the start is replaced, so that the paste reaches the limit
    // exactly and does not pass it.
    target.selectAll();
    paste(target.control, OnesText(target.limit));
    QCOMPARE(target.text().size(), target.limit);
    // In a listing End alone goes to the end of the line; Ctrl+End goes to the end of the text.
    QTest::keyClick(target.control, Qt::Key_End, target.listing() ? Qt::ControlModifier : Qt::NoModifier);
    // Frees one place for the 5: 10,000 to 9,999 and back to 10,000. The last two characters are
    // then a pasted 1 and the typed 5.
    QTest::keyClick(target.control, Qt::Key_Backspace);
    QTest::keyClick(target.control, Qt::Key_5);
    QCOMPARE(target.text().size(), target.limit);
    QCOMPARE(target.text().right(2), QStringLiteral("15"));
    // Messages can come late, so the empty list says something only after the waiting events have
    // run.
    QVERIFY(PostedEventsDelivered());
    QCOMPARE(messages_, QStringList());

    // The wording is held against a literal here, as the refusal tests build their expectation
    // with the same RefusalMessage the text comes from. The large number shows the grouping by
    // thousands.
    QCOMPARE(target.tooLong(1'234'567),
             QStringLiteral("%1が長すぎるため、この入力は受け付けませんでした。\r"
                            "%1は 10,000 文字までです。この入力では 1,234,567 文字になります。\r"
                            "%1は入力の前のままです。").arg(target.name));
}

// A number far along the longest text still counts: the reading meets it
// after the spaces and stops the judgement at it.
void TestLongTexts::judgedWhole()
{
    // 9,998 spaces and the two digits fill the limit of 10,000 exactly. A reading that stopped
    // early would find no number and raise no error.
    QString text(MaxDegreeTextLength - 2, QChar(u' '));
    text += QStringLiteral("30");
    edit()->selectAll();
    paste(edit(), text);
    QCOMPARE(edit()->text(), text);

    BoxContents seen;
    // Set up before the key press, since the box can open while the key is still being handled.
    // Accepting it there lets the judgement go on to its end.
    WhenModalBox([&seen](QMessageBox* box) {
        seen = ReadBox(box);
        box->accept();
    });
    QTest::keyClick(form_, Qt::Key_J, Qt::AltModifier);
    QTRY_VERIFY(!ModalBoxAwaited());
    QCOMPARE(seen.text, QStringLiteral("範囲チェックエラー."));
    // The judgement that stopped leaves no lines in the listing.
    QCOMPARE(MemoLines(form_->MemoProcess), QStringList());
}

void TestLongTexts::emojiRefusedOverTheirLimit_data()
{
    addControls();
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<int>("attempted");

    // A text exactly at the emoji limit, so that a single further emoji is refused.
    const QString full = SmilingEmoji.repeated(MaxColorGlyphs);
    for (const char* which : {"text box", "process listing", "adjacency listing"}) {
        const auto row = [which](const char* name) -> QTestData& { return QTest::addRow("%s: %s", which, name) << QString::fromLatin1(which); };
        // The digits in "3 3" do not count: only the 101 pasted emoji do, against a limit of 100.
        row("paste one too many") << "paste" << QStringLiteral("3 3") << SmilingEmoji.repeated(MaxColorGlyphs + 1) << int(MaxColorGlyphs + 1);
        // A flag is two code points, yet counts as one emoji: 100 + 1 = 101. In the drop row a
        // flag and a smiling face make 102.
        row("a flag pasted into a full text") << "paste" << full << FlagOfJapan << int(MaxColorGlyphs + 1);
        row("input method") << "input method" << full << SmilingEmoji << int(MaxColorGlyphs + 1);
        row("a key that types one") << "key" << full << SmilingEmoji << int(MaxColorGlyphs + 1);
        row("drop") << "drop" << full << FlagOfJapan + SmilingEmoji << int(MaxColorGlyphs + 2);
    }
    // Whatever reaches the text another way meets the line edit's validator.
    QTest::newRow("text box: inserted by code") << "text box" << "insert" << full << SmilingEmoji << int(MaxColorGlyphs + 1);
    // Which Qt keeps, and the guard puts back.
    QTest::newRow("text box: inserted by an assistive technology") << "text box" << "accessible" << full << SmilingEmoji
                                                                    << int(MaxColorGlyphs + 1);
}

void TestLongTexts::emojiRefusedOverTheirLimit()
{
    QFETCH(QString, which);
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, incoming);
    QFETCH(int, attempted);

    const Guarded target = guarded(which);
    REQUIRE_COLOR_EMOJI_FACE();
    target.setText(before);
    if (how == u"paste") {
        paste(target.control, incoming);
    } else if (how == u"drop") {
        drop(target.surface(), incoming);
    } else if (how == u"insert") {
        edit()->insert(incoming);
    } else if (how == u"key") {
        // The emoji travels as the text of the key event; no key code stands for it, hence
        // Key_unknown.
        QTest::sendKeyEvent(QTest::Click, target.control, Qt::Key_unknown, incoming, Qt::NoModifier);
    } else if (how == u"accessible") {
        // This way in, the text does change for a moment and is restored afterwards. It must be
        // waited for here, because the comparison after the branches looks only once.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit());
        QVERIFY(accessible && accessible->editableTextInterface());
        accessible->editableTextInterface()->insertText(0, incoming);
        QTRY_COMPARE(target.text(), before);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(incoming);
        QCoreApplication::sendEvent(target.control, &commit);
    }
    QCOMPARE(target.text(), before);
    QTRY_COMPARE(messages_, QStringList{target.tooManyEmoji(attempted)});
}

void TestLongTexts::emojiTakenUpToTheirLimit_data()
{
    takenUpToTheLimit_data();
}

// Up to the limit; an edit that replaces emoji may bring as many again; and
// other characters are typed into a text full of emoji as ever.
void TestLongTexts::emojiTakenUpToTheirLimit()
{
    QFETCH(QString, which);
    const Guarded target = guarded(which);
    REQUIRE_COLOR_EMOJI_FACE();
    // One flag and 99 smiling faces, 100 emoji in all.
    const QString full = FlagOfJapan + SmilingEmoji.repeated(MaxColorGlyphs - 1);
    paste(target.control, full);
    QCOMPARE(target.text(), full);
    // With everything selected the count stays at 100. Were the replaced emoji not taken off, it
    // would come to 200 and be refused.
    target.selectAll();
    paste(target.control, full);
    QCOMPARE(target.text(), full);
    QTest::keyClicks(target.control, QStringLiteral("3 2"));
    QCOMPARE(target.text(), full + QStringLiteral("3 2"));
    QVERIFY(PostedEventsDelivered());
    QCOMPARE(messages_, QStringList());

    QCOMPARE(target.tooManyEmoji(1'234),
             QStringLiteral("%1に絵文字が多すぎるため、この入力は受け付けませんでした。\r"
                            "%1は絵文字 100 個までです。この入力では 1,234 個になります。\r"
                            "%1は入力の前のままです。").arg(target.name));
}

void TestLongTexts::undoHistoryIsBounded_data()
{
    takenUpToTheLimit_data();
}

void TestLongTexts::undoHistoryIsBounded()
{
    QFETCH(QString, which);
    const Guarded target = guarded(which);
    target.setText(QStringLiteral("4 1 2 3 2 2 3 2 1"));

    // Small edits keep their undo steps, as ever.
    target.selectAll();
    // The first key replaces the selection. One Ctrl+Z has to take back both the typing and that
    // replacement.
    QTest::keyClicks(target.control, QStringLiteral("3 3"));
    QTest::keyClick(target.control, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target.text(), QStringLiteral("4 1 2 3 2 2 3 2 1"));

    // Large ones drop it once they add up to the budget, and the selection
    // stays where it was.
    const QString large = OnesText(target.limit);
    // Each pass counts twice the limit, for the text put in and the text it replaces: 20,000 at a
    // limit of 10,000. The loop goes on while the sum is at or below the budget, so it ends just
    // above it.
    for (qsizetype held = 0; held <= UndoHistoryBudget; held += 2 * target.limit) {
        target.selectAll();
        paste(target.control, large);
    }
    // A selection made backwards, from 20 to 10, so that its direction is tested too. It is made
    // before the wait, during which the history is dropped.
    if (target.line())
        edit()->setSelection(20, -10);
    QTRY_VERIFY(!target.undoAvailable());
    QCOMPARE(target.text(), large);
    if (target.line()) {
        // Start and cursor both at 10 mean that the cursor is still at the front end of the
        // selection.
        QCOMPARE(edit()->selectionStart(), 10);
        QCOMPARE(edit()->cursorPosition(), 10);
    }
    QCOMPARE(messages_, QStringList());

    // And undo works again from there.
    QTest::keyClick(target.control, Qt::Key_End, target.listing() ? Qt::ControlModifier : Qt::NoModifier);
    // A small edit again, after the drop: its step must be recorded and lead back to the large
    // text.
    QTest::keyClick(target.control, Qt::Key_Backspace);
    QTest::keyClick(target.control, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target.text(), large);
}

// A listing a user has filled to its limit is the judgement's again at the
// next judgement.
void TestLongTexts::listingWrittenAfreshByTheNextJudgement()
{
    edit()->setText(QStringLiteral("4 1 2 3 2 2 3 2 1"));
    // The judgement draws random numbers. The same seed before both runs makes their listings
    // comparable line by line.
    SetRandomSeed(5);
    form_->ButtonJudge->click();
    const QStringList process = MemoLines(form_->MemoProcess);
    const QStringList matrix = MemoLines(form_->MemoMatrix);
    // Guards against comparing two empty results later; the matrix has one line for each of the
    // nine degrees.
    QVERIFY(process.size() > 2 && matrix.size() == 9);

    for (QPlainTextEdit* listing : {form_->MemoProcess, form_->MemoMatrix}) {
        listing->selectAll();
        paste(listing, OnesText(MaxListingLength));
        QCOMPARE(listing->toPlainText().size(), MaxListingLength);
    }
    SetRandomSeed(5);
    form_->ButtonJudge->click();
    QCOMPARE(MemoLines(form_->MemoProcess), process);
    QCOMPARE(MemoLines(form_->MemoMatrix), matrix);
    QCOMPARE(messages_, QStringList());
}

QTEST_MAIN(TestLongTexts)
#include "test_long_texts.moc"
