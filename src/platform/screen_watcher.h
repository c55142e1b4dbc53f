#pragma once
// Which screen a window is on.

#include <functional>

class QWidget;

// Calls changed whenever the window that holds widget moves to another
// screen, once the window has been shown.
void WhenScreenChanges(QWidget* widget, std::function<void()> changed);
