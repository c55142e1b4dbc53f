#include "window/degree_text_limit.h"

#include "platform/application.h"
#include "platform/dialogs.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

// How many characters an edit from `before` to `after` removed and inserted:
// what lies between their common start and their common end.
qsizetype charactersChanged(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return (before.size() - start - end) + (after.size() - start - end);
}

// Setting the same text again is the one public way to empty a line edit's
// undo history. The text does not change, so nothing is laid out again and
// no textChanged is sent; the cursor and the selection are put back.
void dropUndoHistory(QLineEdit* edit)
{
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectionLength();
    edit->setText(edit->text());
    if (selectionStart < 0)
        edit->setCursorPosition(cursor);
    else if (cursor == selectionStart)
        edit->setSelection(selectionStart + selectionLength, -selectionLength);
    else
        edit->setSelection(selectionStart, selectionLength);
}

// Lets through every text up to the limit. Qt undoes an edit whose result
// it refuses, before anything is drawn, and then sends inputRejected. Yet Qt
// first inserts the text, with an undo entry for every character: 20 bytes
// each, memory that it keeps for later entries. So the pastes and the drop
// are measured before Qt sees them, and one that is too long never reaches
// the box; whatever comes in another way, the validation still stops.
class DegreeTextLimit : public QValidator {
public:
    explicit DegreeTextLimit(QLineEdit* edit) : QValidator(edit), edit_(edit), lastText_(edit->text())
    {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::inputRejected, this, &DegreeTextLimit::editRefused);
        connect(edit, &QLineEdit::textChanged, this, &DegreeTextLimit::textChanged);
        connect(edit, &QLineEdit::selectionChanged, this, [this] { selectionLength_ = edit_->selectionLength(); });
    }

    State validate(QString& text, int&) const override
    {
        if (text.size() <= MaxDegreeTextLength)
            return Acceptable;
        refusedLength_ = text.size();
        return Invalid;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_ || edit_->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
                return refusesPaste(QClipboard::Clipboard, edit_->selectionLength());
            return false;
        case QEvent::MouseButtonRelease:
            // X11's middle-button paste of the selection, at the pointer.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection())
                return refusesPaste(QClipboard::Selection, 0);
            return false;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const bool moved = drop->source() == edit_ && drop->dropAction() == Qt::MoveAction;
            if (!refuses(drop->mimeData()->text().size(), moved ? edit_->selectionLength() : 0))
                return false;
            drop->ignore();
            return true;
        }
        case QEvent::ContextMenu:
            showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    // Whether inserting `incoming` characters in place of `replaced` ones
    // would pass the limit; if so, the user is told.
    bool refuses(qsizetype incoming, qsizetype replaced)
    {
        const qsizetype attempted = edit_->text().size() - replaced + incoming;
        if (attempted <= MaxDegreeTextLength)
            return false;
        refusedLength_ = attempted;
        editRefused();
        return true;
    }

    bool refusesPaste(QClipboard::Mode mode, qsizetype replaced)
    {
        return refuses(QGuiApplication::clipboard()->text(mode).size(), replaced);
    }

    // Qt's own menu, whose paste is measured first like the others.
    void showContextMenu(const QPoint& at)
    {
        QMenu* menu = edit_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // Qt 6.5 names the action; before, its text ends in its shortcut.
        const QString pasteShortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions()) {
            if (action->objectName() != u"edit-paste" && !action->text().endsWith(pasteShortcut))
                continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, edit_, [this] {
                if (!refusesPaste(QClipboard::Clipboard, edit_->selectionLength()))
                    edit_->paste();
            });
        }
        menu->popup(at);
    }

    void editRefused()
    {
        // The edit that was refused is still running; the box waits until
        // it has ended. Several refusals before then give one box.
        if (refusedLength_ == 0 || messagePending_)
            return;
        messagePending_ = true;
        QTimer::singleShot(0, this, [this] {
            const qsizetype attempted = std::exchange(refusedLength_, 0);
            messagePending_ = false;
            HandleEvent([attempted] { ShowMessage(DegreeTextTooLongMessage(attempted)); });
        });
    }

    void textChanged(const QString& text)
    {
        // Qt keeps an undo entry for every character an edit removes and
        // inserts. An edit that replaces a selection removes all of it,
        // even where the new text begins or ends the same; its selection
        // is still the one before the edit, since Qt reports the change of
        // the text before that of the selection.
        if (selectionLength_ > 0)
            historyHeld_ += selectionLength_ + std::max<qsizetype>(0, text.size() - (lastText_.size() - selectionLength_));
        else
            historyHeld_ += charactersChanged(lastText_, text);
        lastText_ = text;
        if (historyHeld_ <= UndoHistoryBudget || dropPending_)
            return;
        // Not from inside the edit that is still running.
        dropPending_ = true;
        QTimer::singleShot(0, this, [this] {
            dropPending_ = false;
            historyHeld_ = 0;
            dropUndoHistory(edit_);
        });
    }

    QLineEdit* edit_;
    QString lastText_;
    qsizetype historyHeld_ = 0;
    qsizetype selectionLength_ = 0;
    mutable qsizetype refusedLength_ = 0;
    bool messagePending_ = false;
    bool dropPending_ = false;
};

} // namespace

void LimitDegreeText(QLineEdit* edit)
{
    edit->setValidator(new DegreeTextLimit(edit));
}

QString DegreeTextTooLongMessage(qsizetype attempted)
{
    const QLocale english(QLocale::English);   // digits grouped by commas
    return QStringLiteral("次数の列が長すぎるため、この入力は受け付けませんでした。\r"
                          "次数の列は %1 文字までです。この入力では %2 文字になります。\r"
                          "次数の列は入力の前のままです。")
        .arg(english.toString(MaxDegreeTextLength), english.toString(attempted));
}
