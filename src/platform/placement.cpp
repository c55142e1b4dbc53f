#include "platform/placement.h"

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The widths of the frame around the window's client area; zero until a
// window manager has framed the window, and on a bare X server for good.
QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

void place(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room = available.size().shrunkBy(frameMargins(window));
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    window->move(PlacedFrame(window->frameGeometry().size(), available).topLeft());
}

// Places a window once more when its frame becomes known, if it still stands
// where it was put: its frame where it was put (a window manager that keeps
// the frame's corner in place), or its client area (one that keeps the
// client's). The frame is known by the time the window is first moved or
// painted within it; the new place is taken after that event.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget* window)
        : QObject(window), window_(window), margins_(frameMargins(window)), frameAt_(window->pos()),
          clientAt_(window->geometry().topLeft())
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        static const QSet<QEvent::Type> framed = {QEvent::Move, QEvent::Resize, QEvent::Paint, QEvent::WindowActivate};
        if (watched == window_ && framed.contains(event->type()) && frameMargins(window_) != margins_) {
            window_->removeEventFilter(this);
            const bool unmoved = window_->pos() == frameAt_ || window_->geometry().topLeft() == clientAt_;
            if (unmoved && window_->windowState() == Qt::WindowNoState)
                QTimer::singleShot(0, window_, [window = window_] { place(window); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    QMargins margins_;
    QPoint frameAt_;
    QPoint clientAt_;
};

} // namespace

QRect PlacedFrame(QSize frameSize, const QRect& available)
{
    QRect frame(QPoint(), frameSize);
    frame.moveTopLeft(available.center() - frame.center());
    frame.moveTo(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
    return frame;
}

void PlaceOnScreen(QWidget* window)
{
    place(window);
    new FrameWatch(window);
}
