#pragma once
// The page's screen, which a phone, a tablet's split view or a zoomed page
// make smaller than the main window: whether it is small, and the window
// following it as it turns, is resized or zoomed. Outside the browser the
// screen is never small.

#include <QObject>
#include <QSize>

#include <functional>

class QWidget;

class PageScreen : public QObject {
    Q_OBJECT

public:
    // Follows the page's screen for window, whose design layout needs a
    // client area of at least minimum. Where the screen holds that with the
    // window's frame, the window keeps its frame, its size and its minimum,
    // and after each change of the screen is resized to designSize and
    // placed again as at the start (PlaceOnScreen); where it does not, the
    // screen is small, and the window fills the page without a frame.
    PageScreen(QWidget* window, QSize designSize, QSize minimum);

    // Whether the screen is too small for the window's design layout.
    bool Small() const { return small_; }

    // The screen that window follows, if any.
    static const PageScreen* Of(const QWidget* window);

signals:
    // The screen became small, or large enough again. Emitted before the
    // window takes its new size and state, whose resize event then follows
    // (none where its size stays).
    void SmallChanged(bool small);

private:
    void follow(class QScreen* screen);
    void changedLater();
    bool smallScreen() const;
    void apply(bool placeAgain);

    QWidget* window_;
    QSize designSize_;
    QSize minimum_;
    QMetaObject::Connection geometry_;
    QMetaObject::Connection available_;
    bool small_ = false;
    bool pending_ = false;
};

// Whether the page's screen is changing: between the first of the signals
// of a turn or a zoom and the window's following it. A control drawn for
// its size or ratio then would be drawn again. False outside the browser.
bool PageScreenChanging();

// Calls then, unless context is gone, once the page's screen has stopped
// changing and the window has followed it; at once where it is not
// changing.
void WhenPageScreenSettles(QObject* context, std::function<void()> then);
