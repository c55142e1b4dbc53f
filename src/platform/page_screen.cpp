#include "platform/page_screen.h"

#ifdef Q_OS_WASM

#include "platform/placement.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <string>
#include <utility>

EM_JS(bool, pageHasTouch, (), { return navigator.maxTouchPoints > 0; });

// Where each named control of the followed window stands, in CSS pixels of
// the page, for the page's tests and benchmarks: Qt's mirror of the
// controls for screen readers is placed once and does not follow a new
// layout. The page's object (page.js) gets it as places().
EM_JS(void, offerPlaces, (), {
    const page = globalThis.havelHakimiPage;
    if (page && !page.places)
        page.places = () => JSON.parse(Module.havelHakimiPlaces());
});

namespace {

QPointer<QWidget> followed;

QJsonObject placeOf(QPoint at, QSize size, bool shown)
{
    return {{QStringLiteral("x"), at.x()},
            {QStringLiteral("y"), at.y()},
            {QStringLiteral("width"), size.width()},
            {QStringLiteral("height"), size.height()},
            {QStringLiteral("shown"), shown}};
}

// The window's client area under its own name, its frame as "frame", and
// each named control under its name.
std::string placesOfControls()
{
    QJsonObject places;
    if (followed) {
        places.insert(QStringLiteral("frame"), placeOf(followed->frameGeometry().topLeft(),
                                                       followed->frameGeometry().size(), followed->isVisible()));
        QList<QWidget*> controls = followed->findChildren<QWidget*>();
        controls.prepend(followed.data());
        for (const QWidget* control : controls) {
            if (!control->objectName().isEmpty() && !places.contains(control->objectName()))
                places.insert(control->objectName(),
                              placeOf(control->mapToGlobal(QPoint()), control->size(), control->isVisible()));
        }
    }
    return QJsonDocument(places).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

EMSCRIPTEN_BINDINGS(havel_hakimi_places)
{
    emscripten::function("havelHakimiPlaces", &placesOfControls);
}

namespace {

// The frame that Qt's page draws around a window: its title bar and its
// border, in CSS pixels, as a window shows them once it is up. Before that
// the window has no frame to ask.
constexpr QMargins PageFrame(4, 26, 4, 4);

class PageScreenWatch : public QObject {
public:
    PageScreenWatch(QWidget* window, QSize designSize, QSize minimum, std::function<void(bool, bool)> layout)
        : QObject(window), window_(window), designSize_(designSize), minimum_(minimum), layout_(std::move(layout))
    {
        follow(window->screen());
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
            follow(screen);
            changedLater();
        });
        apply(false);
    }

private:
    void follow(QScreen* screen)
    {
        disconnect(geometry_);
        disconnect(available_);
        if (screen == nullptr)
            return;
        geometry_ = connect(screen, &QScreen::geometryChanged, this, &PageScreenWatch::changedLater);
        available_ = connect(screen, &QScreen::availableGeometryChanged, this, &PageScreenWatch::changedLater);
    }

    // A turn or a zoom changes the screen's size and ratio in several
    // steps; the window follows once, after the last.
    void changedLater()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            apply(true);
        });
    }

    QMargins frame() const
    {
        const QWindow* handle = window_->windowHandle();
        if (handle != nullptr && window_->isVisible() && window_->windowState() == Qt::WindowNoState) {
            const QMargins margins = handle->frameMargins();
            if (!margins.isNull())
                return margins;
        }
        return PageFrame;
    }

    bool smallScreen() const
    {
        const QScreen* screen = window_->screen();
        if (screen == nullptr)
            return false;
        const QSize room = screen->availableGeometry().size().shrunkBy(frame());
        return room.width() < minimum_.width() || room.height() < minimum_.height();
    }

    void apply(bool placeAgain)
    {
        const bool small = smallScreen();
        if (small) {
            if (!small_) {
                small_ = true;
                window_->setMinimumSize(0, 0);
                const QScreen* screen = window_->screen();
                layout_(true, screen != nullptr && window_->size() != screen->geometry().size());
            }
            // Full screen in the page: the whole page, no title bar, and
            // Qt keeps it so as the page changes.
            window_->setWindowState(Qt::WindowFullScreen);
            return;
        }
        if (small_) {
            small_ = false;
            window_->setWindowState(Qt::WindowNoState);
            window_->setMinimumSize(minimum_);
            layout_(false, window_->size() != designSize_);
            placeAgain = true;
        }
        // A window the user has maximised stays so; one of its own size is
        // placed again as at the start, at its design size.
        if (placeAgain && window_->windowState() == Qt::WindowNoState) {
            window_->resize(designSize_);
            PlaceOnScreen(window_);
        }
    }

    QWidget* window_;
    QSize designSize_;
    QSize minimum_;
    std::function<void(bool, bool)> layout_;
    QMetaObject::Connection geometry_;
    QMetaObject::Connection available_;
    bool small_ = false;
    bool pending_ = false;
};

} // namespace

void FollowPageScreen(QWidget* window, QSize designSize, QSize minimum,
                      std::function<void(bool small, bool resized)> layout)
{
    new PageScreenWatch(window, designSize, minimum, std::move(layout));
    followed = window;
    QTimer::singleShot(0, window, [] { offerPlaces(); });
}

bool OnTouchScreen()
{
    static const bool touch = pageHasTouch();
    return touch;
}

#else

void FollowPageScreen(QWidget*, QSize, QSize, std::function<void(bool, bool)>) {}

bool OnTouchScreen() { return false; }

#endif
