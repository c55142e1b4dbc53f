#include "platform/page_screen.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

// The screens whose change is pending, and what waits for them.
int changing = 0;
QList<std::pair<QPointer<QObject>, std::function<void()>>> waiting;

#ifdef Q_OS_WASM
void settled()
{
    if (--changing > 0)
        return;
    const auto now = std::exchange(waiting, {});
    for (const auto& [context, then] : now)
        if (context)
            then();
}
#endif

} // namespace

bool PageScreenChanging()
{
    return changing > 0;
}

void WhenPageScreenSettles(QObject* context, std::function<void()> then)
{
    if (changing > 0)
        waiting.append({context, std::move(then)});
    else
        then();
}

const PageScreen* PageScreen::Of(const QWidget* window)
{
    return window->findChild<const PageScreen*>(QString(), Qt::FindDirectChildrenOnly);
}

#ifdef Q_OS_WASM

#include "platform/placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// The frame that Qt's page draws around a window: its title bar and its
// border, in CSS pixels, as a window shows them once it is up. Before that
// the window has no frame to ask.
constexpr QMargins PageFrame(4, 26, 4, 4);

} // namespace

PageScreen::PageScreen(QWidget* window, QSize designSize, QSize minimum)
    : QObject(window), window_(window), designSize_(designSize), minimum_(minimum)
{
    follow(window->screen());
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        follow(screen);
        changedLater();
    });
    apply(false);
}

void PageScreen::follow(QScreen* screen)
{
    disconnect(geometry_);
    disconnect(available_);
    if (screen == nullptr)
        return;
    geometry_ = connect(screen, &QScreen::geometryChanged, this, &PageScreen::changedLater);
    available_ = connect(screen, &QScreen::availableGeometryChanged, this, &PageScreen::changedLater);
}

// A turn or a zoom changes the screen's size and ratio in several steps;
// the window follows once, after the last.
void PageScreen::changedLater()
{
    if (pending_)
        return;
    pending_ = true;
    ++changing;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        apply(true);
        settled();
    });
}

bool PageScreen::smallScreen() const
{
    const QScreen* screen = window_->screen();
    if (screen == nullptr)
        return false;
    QMargins frame = PageFrame;
    const QWindow* handle = window_->windowHandle();
    if (handle != nullptr && window_->isVisible() && window_->windowState() == Qt::WindowNoState &&
        !handle->frameMargins().isNull())
        frame = handle->frameMargins();
    const QSize room = screen->availableGeometry().size().shrunkBy(frame);
    return room.width() < minimum_.width() || room.height() < minimum_.height();
}

void PageScreen::apply(bool placeAgain)
{
    const bool small = smallScreen();
    if (small != small_) {
        small_ = small;
        emit SmallChanged(small);
        if (small) {
            window_->setMinimumSize(0, 0);
        } else {
            window_->setWindowState(Qt::WindowNoState);
            window_->setMinimumSize(minimum_);
            placeAgain = true;
        }
    }
    if (small) {
        // Full screen in the page: the whole page, no title bar, and Qt
        // keeps it so as the page changes.
        window_->setWindowState(Qt::WindowFullScreen);
        return;
    }
    // A window the user has maximised stays so; one of its own size is
    // placed again as at the start, at its design size.
    if (placeAgain && window_->windowState() == Qt::WindowNoState) {
        window_->resize(designSize_);
        PlaceOnScreen(window_);
    }
}

#else

PageScreen::PageScreen(QWidget* window, QSize designSize, QSize minimum)
    : QObject(window), window_(window), designSize_(designSize), minimum_(minimum)
{
}

#endif
