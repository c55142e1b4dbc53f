#pragma once
// The main window's design layout, where the window fits its screen: the
// strips across the whole width at the top and the foot, the picture and
// the listings between them, and the text box, the buttons and the
// explanation where the design puts them, whatever the window's size.

#include "window/layout.h"

Places DesignLayout(const Room& room);
