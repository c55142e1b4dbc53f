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

class EnterPresses : public QObject {
public:
    explicit EnterPresses(QPushButton* button) : QObject(button), button_(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != button_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!IsEnterKey(key) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        button_->click();
        return true;
    }

private:
    QPushButton* button_;
};

class ShortcutClicks : public QObject {
public:
    explicit ShortcutClicks(QPushButton* button) : QObject(button), button_(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != button_ || event->type() != QEvent::Shortcut)
            return false;
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // An ambiguous shortcut only moves the focus, as Qt does it.
        if (shortcut->isAmbiguous() || shortcut->key() != button_->shortcut())
            return false;
        button_->click();
        return true;
    }

private:
    QPushButton* button_;
};

class ClickWatch : public QObject {
public:
    ClickWatch(QAbstractScrollArea* area, std::function<void()> clicked)
        : QObject(area), surface_(area->viewport()), clicked_(std::move(clicked))
    {
        surface_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != surface_ || event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* release = static_cast<QMouseEvent*>(event);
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
    new EnterPresses(button);
}

void ClickAtOnceOnShortcut(QPushButton* button)
{
    new ShortcutClicks(button);
}

void FixedLineHeight(QTextEdit* edit, int pixels)
{
    QTextCursor all(edit->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(pixels, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(format);
}

void WhenClicked(QAbstractScrollArea* area, std::function<void()> clicked)
{
    new ClickWatch(area, std::move(clicked));
}

void AskForDigits(QLineEdit* edit)
{
    // Qt 6.4 passes the hints on through Wayland's text input and Fcitx 5's
    // frontend, and its virtual keyboard reads them; its IBus plugin on X11
    // passes none.
    edit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}
