#include "platform/screen_watcher.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// Follows the screen of a widget's window: the window's QWindow exists once
// the window has been created, and a new one may replace it.
class ScreenWatch : public QObject {
public:
    ScreenWatch(QWidget* widget, std::function<void()> changed)
        : QObject(widget), window_(widget->window()), changed_(std::move(changed))
    {
        window_->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
            follow();
        return false;
    }

private:
    void follow()
    {
        QWindow* handle = window_->windowHandle();
        if (handle == followed_)
            return;
        disconnect(connection_);
        followed_ = handle;
        if (handle != nullptr)
            connection_ = connect(handle, &QWindow::screenChanged, this, [this] { changed_(); });
    }

    QWidget* window_;
    std::function<void()> changed_;
    QPointer<QWindow> followed_;
    QMetaObject::Connection connection_;
};

} // namespace

void WhenScreenChanges(QWidget* widget, std::function<void()> changed)
{
    new ScreenWatch(widget, std::move(changed));
}
