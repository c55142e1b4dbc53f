#pragma once
// How large the program's windows may grow.

#include <QSize>

class QWidget;

// Keeps a top-level window no larger than all its screens together, nor its
// maximum below floor: a larger window shows no more of itself, yet Qt's
// buffer of the window and whatever it draws would hold every pixel of it.
// The maximum follows the screens as they change. A window manager keeps
// the window within it; where there is none, a window made larger from
// outside (say by a script on a bare X server) asks for its maximum again
// at once, before it lays anything out at the larger size.
void KeepWithinScreens(QWidget* window, QSize floor);
