#include "platform/screen_limits.h"

#include "platform/screen_watcher.h"

#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The maximum size of a window within its screens; see KeepWithinScreens.
class ScreenFit : public QObject {
public:
    ScreenFit(QWidget* window, QSize floor) : QObject(window), window_(window), floor_(floor)
    {
        fit();
        for (QScreen* screen : QGuiApplication::screens())
            connect(screen, &QScreen::virtualGeometryChanged, this, &ScreenFit::fit);
        connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            connect(screen, &QScreen::virtualGeometryChanged, this, &ScreenFit::fit);
            fit();
        });
        connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenFit::fit, Qt::QueuedConnection);
        WhenScreenChanges(window, [this] { fit(); });
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::Resize)
            return false;
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const QSize bounded = size.boundedTo(window_->maximumSize());
        if (bounded == size)
            return false;
        // Asked back at once, the window and its children are laid out at
        // the bounded size only; the larger size never reaches them.
        window_->resize(bounded);
        return true;
    }

private:
    void fit()
    {
        if (const QScreen* screen = window_->screen())
            window_->setMaximumSize(screen->virtualSize().expandedTo(floor_));
    }

    QWidget* window_;
    QSize floor_;
};

} // namespace

void KeepWithinScreens(QWidget* window, QSize floor)
{
    new ScreenFit(window, floor);
}
