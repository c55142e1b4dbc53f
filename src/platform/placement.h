#pragma once
// Where the program's windows appear: in the middle of the screen, measured
// by the outer frame that the window manager draws around them, and never
// with the title bar out of reach.

#include <QRect>

class QWidget;

// The outer frame of a window of frameSize, placed on the available area of
// a screen: in its middle, or, where the frame is wider or taller than the
// area, at the area's left or top edge, so that the title bar and the
// top-left corner are on the screen.
QRect PlacedFrame(QSize frameSize, const QRect& available);

// Places a top-level window by its outer frame with PlacedFrame on the
// available area of its screen. A window larger than that area is shrunk to
// fit, lowering its minimum size as far as needed, so that the user can
// reach all of it.
//
// A window manager tells the size of its frame only as it frames the window,
// after it is shown; the window is then placed once more, with its frame.
// Without a window manager there is no frame, and the window stays where it
// was first put.
//
// On Wayland, where the compositor alone places windows, the window is only
// shrunk to fit its screen.
void PlaceOnScreen(QWidget* window);
