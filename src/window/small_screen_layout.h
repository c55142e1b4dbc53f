#pragma once
// The main window's second layout, for a screen lower or narrower than the
// window's design size: the page on a phone upright or on its side, in a
// tablet's split view or Slide Over, or zoomed. The controls, their texts
// and their fonts are the window's own; only their places and sizes differ.
//
// The top strip takes the text box below its caption where the two do not
// fit on one line; the bottom strip takes its four buttons in two rows where
// they do not fit in one, each as wide as its row allows and, on a touch
// screen, 44 pixels high (24 elsewhere). The picture keeps a shape in which
// the graph's whole circle and its labels stand inside it
// (views/graph_drawing.h). The explanation lies over what is seen of the
// middle, its long lines wrapped. Where even that does not fit, the content
// is higher than the room and scrolls up and down, never sideways.

#include "window/layout.h"

// The rectangles of the layout for room.
Places SmallScreenLayout(const Room& room);

// The height of a button and of the text box: a finger's on a touch
// screen, elsewhere the smallest target that the web's guidelines allow.
int TargetHeight(bool touch);
