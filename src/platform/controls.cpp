/*
 * Turns raw Qt events into button presses and clicks, and sets a few properties of text controls.
 * PressOnEnter and ClickAtOnceOnShortcut install the same event filter on a button with different
 * predicates, while WhenClicked puts a filter on a scroll area's viewport. Each filter is a child
 * of the control it serves, so it lives as long as that control and callers keep no handle. Events
 * that a filter does not act on pass through to Qt unchanged.
 */
#include "platform/controls.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Presses a button at once on the events that `presses` picks out, which
// then go no further.
class PressingKeys : public QObject {
public:
    PressingKeys(QPushButton* button, bool (*presses)(const QPushButton*, const QEvent*))
        : QObject(button), button_(button), presses_(presses)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != button_ || !presses_(button_, event))
            return false;
        button_->click();
        return true;
    }

private:
    QPushButton* button_;
    bool (*presses_)(const QPushButton*, const QEvent*);
};

bool enterWithoutModifiers(const QPushButton*, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The keypad's Enter arrives with KeypadModifier set, so that bit is masked out first;
    // Ctrl+Return keeps its Control bit and is left to Qt.
    return IsEnterKey(key) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// An ambiguous shortcut only moves the focus, as Qt does it.
bool ownShortcut(const QPushButton* button, const QEvent* event)
{
    if (event->type() != QEvent::Shortcut)
        return false;
    const auto* shortcut = static_cast<const QShortcutEvent*>(event);
    return !shortcut->isAmbiguous() && shortcut->key() == button->shortcut();
}

class ClickWatch : public QObject {
public:
    ClickWatch(QAbstractScrollArea* area, std::function<void()> clicked)
        : QObject(area), surface_(area->viewport()), clicked_(std::move(clicked))
    {
        // Mouse events inside a scroll area go to its viewport, so a filter on the area itself
        // would miss them.
        surface_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != surface_ || event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* release = static_cast<QMouseEvent*>(event);
        // A release outside still arrives here after a drag, as the pressed widget holds the
        // mouse. In a viewport 200 pixels wide, x = 199 counts and 200 does not.
        if (release->button() != Qt::LeftButton || !surface_->rect().contains(release->position().toPoint()))
            return false;
        clicked_();
        return true;
    }

private:
    QWidget* surface_;
    std::function<void()> clicked_;
};

} // namespace

bool IsEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

void PressOnEnter(QPushButton* button)
{
    new PressingKeys(button, enterWithoutModifiers);
}

void ClickAtOnceOnShortcut(QPushButton* button)
{
    new PressingKeys(button, ownShortcut);
}

void FixedLineHeight(QTextEdit* edit, int pixels)
{
    // A cursor of its own leaves the edit's visible cursor and selection alone.
    QTextCursor all(edit->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(pixels, QTextBlockFormat::FixedHeight);
    // Merging changes the line height only and keeps the blocks' other properties, such as
    // alignment.
    all.mergeBlockFormat(format);
}

void WhenClicked(QAbstractScrollArea* area, std::function<void()> clicked)
{
    // With two watches on one area, only the later callback runs: Qt asks the newest filter first,
    // and it consumes the click.
    new ClickWatch(area, std::move(clicked));
}

void AskForDigits(QLineEdit* edit)
{
    // Qt passes the hints on through Wayland's text input, Fcitx 5's
    // frontend, its virtual keyboard and the page's input element; its IBus
    // plugin on X11 passes none.
    edit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}
