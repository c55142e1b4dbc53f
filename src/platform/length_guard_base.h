#pragma once
// The part of the length guard (see platform/length_guard.h) that the line
// edit's and the plain text edit's guards share.

#include "foundation/code_points.h"
#include "platform/application.h"
#include "platform/color_glyphs.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/length_guard.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

// What the two kinds of editable text have in common for the guard: the
// measuring of every way in before Qt sees it, the message, and the undo
// budget. Each kind says how long its text and selection are, how Qt pastes
// into it, and how its undo history is dropped.
class LengthGuard : public QObject {
public:
    LengthGuard(QWidget* edit, TextLengthLimit limit) : QObject(edit), edit_(edit), limit_(std::move(limit)) {}

    // Notes that an edit was refused with `message`; the message follows
    // once the edit has ended.
    void noteRefusal(const QString& message)
    {
        refusal_ = message;
        // The edit that was refused may still be running; the box waits
        // until it has ended. Several refusals before then give one box.
        if (messagePending_)
            return;
        messagePending_ = true;
        QTimer::singleShot(0, this, [this] {
            const QString message = std::exchange(refusal_, QString());
            messagePending_ = false;
            if (!message.isEmpty())
                HandleEvent([message] { ShowMessage(message); });
        });
    }

    // The message for a text that would be `text`, or nothing if it is
    // taken; what the validator of a line edit asks.
    QString refusalOf(QStringView text) const
    {
        if (text.size() > limit_.MaxLength)
            return limit_.Refusal(text.size());
        const qsizetype color = CountColorGlyphs(edit_->font(), text);
        return color > limit_.MaxColorGlyphs ? limit_.ColorRefusal(color) : QString();
    }

protected:
    virtual QString text() const = 0;
    virtual qsizetype textLength() const = 0;
    virtual QString selectedText() const = 0;
    virtual qsizetype selectionLength() const = 0;
    virtual bool readOnly() const = 0;
    virtual QMenu* standardMenu(const QPoint& at) = 0;
    virtual void pasteClipboard() = 0;
    virtual void dropUndoHistory() = 0;

    // Whether the object receives the edit's mouse and drop events.
    virtual bool isSurface(QObject* watched) const { return watched == edit_; }

    // Adds an edit's characters removed and inserted to those the undo
    // history holds, and drops the history once they pass the budget.
    void noteEdit(qsizetype changed)
    {
        historyHeld_ += changed;
        if (historyHeld_ <= limit_.UndoBudget || dropPending_)
            return;
        // Not from inside the edit that is still running.
        dropPending_ = true;
        QTimer::singleShot(0, this, [this] {
            dropPending_ = false;
            historyHeld_ = 0;
            dropUndoHistory();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The types first: a widget being destroyed sends events of others
        // to its filters, when it can no longer be asked anything.
        static const QSet<QEvent::Type> measured = {QEvent::KeyPress, QEvent::InputMethod, QEvent::MouseButtonRelease,
                                                    QEvent::Drop, QEvent::ContextMenu};
        if (!measured.contains(event->type()) || (watched != edit_ && !isSurface(watched)) || readOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return watched == edit_ && refusesKey(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return watched == edit_ && refusesCommit(static_cast<QInputMethodEvent*>(event));
        case QEvent::MouseButtonRelease:
            // X11's middle-button paste of the selection, at the pointer.
            if (isSurface(watched) && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection())
                return refusesPaste(QClipboard::Selection, false);
            return false;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const bool moved = (drop->source() == edit_ || isSurface(drop->source())) && drop->dropAction() == Qt::MoveAction;
            if (!isSurface(watched) || !refuses(drop->mimeData()->text(), moved))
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
    // Whether inserting `incoming`, in place of the selection if
    // `replacesSelection`, and of `alsoReplaced` code units more, would pass
    // a limit; if so, the user is told. The text is counted whole only when
    // what comes in has colour glyphs.
    bool refuses(const QString& incoming, bool replacesSelection, qsizetype alsoReplaced = 0)
    {
        if (incoming.isEmpty())
            return false;
        const qsizetype replaced = (replacesSelection ? selectionLength() : 0) + alsoReplaced;
        const qsizetype attempted = textLength() - replaced + incoming.size();
        if (attempted > limit_.MaxLength) {
            noteRefusal(limit_.Refusal(attempted));
            return true;
        }
        const QFont font = edit_->font();
        const qsizetype incomingColor = CountColorGlyphs(font, incoming);
        if (incomingColor == 0)
            return false;
        // What an input method replaces beside the selection is not
        // subtracted: such an edit may be refused a few emoji early.
        const qsizetype color = CountColorGlyphs(font, text()) + incomingColor
            - (replacesSelection ? CountColorGlyphs(font, selectedText()) : 0);
        if (color <= limit_.MaxColorGlyphs)
            return false;
        noteRefusal(limit_.ColorRefusal(color));
        return true;
    }

    bool refusesPaste(QClipboard::Mode mode, bool replacesSelection)
    {
        return refuses(QGuiApplication::clipboard()->text(mode), replacesSelection);
    }

    bool refusesKey(const QKeyEvent* key)
    {
        const Qt::KeyboardModifiers controlShift = Qt::ControlModifier | Qt::ShiftModifier;
        if (key->matches(QKeySequence::Paste)) {
            // With X11's keys, Ctrl+Shift+Insert pastes the selection.
            const bool selection = QGuiApplication::clipboard()->supportsSelection()
                && key->modifiers() == controlShift && key->key() == Qt::Key_Insert;
            return refusesPaste(selection ? QClipboard::Selection : QClipboard::Clipboard, true);
        }
        // A key that types, by the rule Qt itself follows: a printable
        // character, one beyond the first 65,536 (an emoji, say), a format
        // character or one of private use, unless Ctrl is held without Alt;
        // or a line break.
        const QString typed = key->text();
        if (IsEnterKey(key))
            return !typed.isEmpty() && refuses(typed, true);
        if (typed.isEmpty())
            return false;
        const QChar first = typed.front();
        const bool format = first.category() == QChar::Other_Format;
        const bool ctrl = key->modifiers() == Qt::ControlModifier || key->modifiers() == controlShift;
        const bool types = format
            || (!ctrl && (first.isPrint() || first.category() == QChar::Other_PrivateUse
                          || CodePointAt(typed, 0).Length == 2));
        return types && refuses(typed, true);
    }

    // An input method's commit replaces the selection and may replace some
    // characters around the cursor; its preedit text is shown, not inserted.
    bool refusesCommit(const QInputMethodEvent* commit)
    {
        if (!refuses(commit->commitString(), true, std::max(0, commit->replacementLength())))
            return false;
        // The input method's composition ends without inserting anything.
        QInputMethodEvent ended;
        QCoreApplication::sendEvent(edit_, &ended);
        return true;
    }

    // Qt's own menu, whose paste is measured first like the others.
    void showContextMenu(const QPoint& at)
    {
        QMenu* menu = standardMenu(at);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // Qt names the paste action, or, in older versions, ends its text in
        // the shortcut (docs/qt-workarounds.md).
        const QString pasteShortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions()) {
            if (action->objectName() != u"edit-paste" && !action->text().endsWith(pasteShortcut))
                continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] {
                if (!refusesPaste(QClipboard::Clipboard, true))
                    pasteClipboard();
            });
        }
        menu->popup(at);
    }

    QWidget* edit_;
    TextLengthLimit limit_;
    qsizetype historyHeld_ = 0;
    QString refusal_;
    bool messagePending_ = false;
    bool dropPending_ = false;
};
