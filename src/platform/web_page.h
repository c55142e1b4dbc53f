#pragma once
// The web page that holds the program when it runs in a browser (Qt for
// WebAssembly). Outside the browser these do nothing.
//
// The page (index.html and page.js, put together by scripts/web_page.py)
// gives the program a live region and a place to say that it has ended;
// these functions are the program's side of that arrangement.

#include <QString>

class QWidget;

// Once the application object exists and before any window is made: takes
// keys and taps the same way on every device the page runs on. A button's
// Alt and letter press it also where the browser says it is a Mac (every
// iPad does), and the page's touch keyboard comes up only for a control
// that takes text.
void PrepareInputOnPage();

// Just before the main window is shown: once it is up, gives it the page's
// keyboard, so that keys typed before any click reach the control that
// holds the focus, and tells the page when the window closes, since a page
// cannot close its tab and Qt's event loop never returns to the code that
// called it there.
void ServeOnPage(QWidget* window);

// Speaks sentence through the page's live region, which the browser passes
// to a screen reader: Qt's mirror of its controls in the page has no
// notifications of its own.
void AnnounceOnPage(const QString& sentence);

// Reads text out at once through the page's alert region, as a screen
// reader reads a box that opens on the desktop: Qt's mirror of a box in the
// page is not an alert.
void AlertOnPage(const QString& text);

