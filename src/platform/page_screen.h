#pragma once
// The page's screen, which a phone, a tablet's split view or a zoomed page
// make smaller than the main window: which of the window's two layouts it
// holds, and the window following it as it turns, is resized or zoomed.
// Outside the browser the window always has its design layout.

#include <QSize>

#include <functional>

class QWidget;

// Follows the page's screen for the main window, whose design layout needs
// a client area of at least minimum. Where the screen holds that with the
// window's frame, the window keeps its frame, its size and its minimum,
// and after each change of the screen is resized to designSize and placed
// again as at the start (PlaceOnScreen); where it does not, the window
// fills the page without a frame. layout(small, resized) is called at once
// and whenever the choice changes, before the window takes its new size;
// resized says whether the window is about to change its size, when its
// resize event lays it out (a picture drawn again once, at the new size),
// and otherwise layout lays it out itself. Outside the browser this does
// nothing.
void FollowPageScreen(QWidget* window, QSize designSize, QSize minimum,
                      std::function<void(bool small, bool resized)> layout);

// Whether the page is on a touch screen, where a control must be large
// enough for a finger. False outside the browser.
bool OnTouchScreen();
