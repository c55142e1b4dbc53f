#pragma once
// The two boxes through which the program speaks outside its window: the
// message dialog and the error box. Both are modal, centred on the screen
// where the window system lets a program place its windows, captioned with
// the application title, and belong to the window that was active (or the
// one window shown), so that the window system keeps them above it.

#include <QString>

#include <functional>

// The title in the captions of both boxes: the application's title. Kept
// apart from Qt's names: the application name becomes the X11 window class,
// which is ASCII, and the display name would be appended to every window
// caption on X11.
void SetBoxTitle(const QString& title);
QString BoxTitle();

// Shows text in a modal dialog with one OK button and no icon; a carriage
// return in the text starts a new line. Returns when the dialog is closed;
// in the browser, where nothing can wait for it, once it is shown, and the
// program takes no other input until it is closed.
void ShowMessage(const QString& text);

// The error box's text for an error message: a full stop is added unless the
// message is empty or already ends in "." or a character before it.
QString ErrorBoxText(const QString& message);

// Shows an error message in a modal box with the stop icon and one OK button;
// returns as ShowMessage does.
void ShowException(const QString& message);

// Replaces the dialog of ShowMessage, so that code which issues messages can
// run with nobody at the screen. An empty function restores the real dialog.
// Returns the function that was in place.
using MessageSeam = std::function<void(const QString& text)>;
MessageSeam SetMessageSeam(MessageSeam seam);
