#include "platform/placement.h"

#include "platform/window_system.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef HH_WITH_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

#ifdef HH_WITH_XCB

xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t frameExtentsAtom(xcb_connection_t* connection)
{
    static const xcb_atom_t atom = [connection] {
        const char name[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    return atom;
}

// The frame that an X11 window manager has put around the window, as it
// says on the window itself (_NET_FRAME_EXTENTS), which Qt learns only when
// the window manager next moves or resizes the window
// (docs/qt-workarounds.md). Empty where the window system is not X11.
std::optional<QMargins> x11FrameExtents(const QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    const QWindow* handle = window->windowHandle();
    if (connection == nullptr || handle == nullptr || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(handle->winId());
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, id, frameExtentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * 4)
        return QMargins();   // not framed (yet)
    // Left, right, top, bottom, in the display's pixels.
    const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const qreal ratio = handle->devicePixelRatio();
    const auto logical = [ratio](std::uint32_t pixels) { return int(std::lround(pixels / ratio)); };
    return QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]), logical(extents[3]));
}

// Whether the frame is learnt from X11's frame extents.
bool framedOnX11()
{
    return CurrentWindowSystem() == WindowSystem::X11;
}

#else

std::optional<QMargins> x11FrameExtents(const QWidget*) { return std::nullopt; }

bool framedOnX11() { return false; }

#endif

// The widths of the frame around the window's client area; zero until a
// window manager has framed the window, and on a bare X server for good.
QMargins frameMargins(const QWidget* window)
{
    if (const std::optional<QMargins> extents = x11FrameExtents(window))
        return *extents;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The window's size within the available area of its screen, given the
// widths of its frame; its minimum size is lowered as far as needed.
QSize fittedSize(QWidget* window, const QMargins& margins, const QRect& available)
{
    const QSize room = available.size().shrunkBy(margins);
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    // Within the window's own limits: a window manager may report another
    // size for a moment while it frames the window.
    return window->size().boundedTo(room).expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
}

// Places the window by its frame, given the frame's widths.
void place(QWidget* window, const QMargins& margins)
{
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = fittedSize(window, margins, available);
    const QRect frame = PlacedFrame(size.grownBy(margins), available);
    // By the client area: a window manager puts it where it is asked to,
    // whether or not it has framed the window yet.
    window->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), size));
}

// Places a window once more when its frame becomes known. On X11 the window
// manager says so by setting the window's frame extents, as it frames the
// window, before the user can have moved it; elsewhere the frame is known by
// the time the window is first moved, painted or activated. The new place is
// taken after that event.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget* window, const QMargins& margins) : QObject(window), window_(window), margins_(margins)
    {
        if (framedOnX11())
            QCoreApplication::instance()->installNativeEventFilter(this);
        else
            window->installEventFilter(this);
    }

    ~FrameWatch() override
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        static const QSet<QEvent::Type> framed = {QEvent::Move, QEvent::Resize, QEvent::Paint, QEvent::WindowActivate};
        if (watched == window_ && framed.contains(event->type()))
            checkFrame();
        return false;
    }

#ifdef HH_WITH_XCB
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !window_->testAttribute(Qt::WA_WState_Created))
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->window == static_cast<xcb_window_t>(window_->internalWinId())
            && property->atom == frameExtentsAtom(x11Connection()))
            QTimer::singleShot(0, this, [this] { checkFrame(); });
        return false;
    }
#else
    bool nativeEventFilter(const QByteArray&, void*, qintptr*) override { return false; }
#endif

private:
    void checkFrame()
    {
        const QMargins margins = frameMargins(window_);
        if (done_ || margins == margins_)
            return;
        done_ = true;
        if (window_->windowState() == Qt::WindowNoState)
            QTimer::singleShot(0, window_, [window = window_, margins] { place(window, margins); });
        deleteLater();
    }

    QWidget* window_;
    QMargins margins_;
    bool done_ = false;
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
    const QMargins margins = frameMargins(window);
    // A Wayland client cannot place its windows: the compositor does. The
    // window is only kept within the size of its screen.
    if (CurrentWindowSystem() == WindowSystem::Wayland) {
        if (const QScreen* screen = window->screen())
            window->resize(fittedSize(window, margins, screen->availableGeometry()));
        return;
    }
    place(window, margins);
    new FrameWatch(window, margins);
}
