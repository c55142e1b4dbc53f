#pragma once
// Whether the program runs on a touch screen.

// Whether the page is on a touch screen, where a control must be large
// enough for a finger. False outside the browser.
bool OnTouchScreen();
