#pragma once
// The web page that holds the program when it runs in a browser (Qt for
// WebAssembly). Outside the browser these do nothing.
//
// The page (index.html and page.js, put together by scripts/web_page.py)
// gives the program a live region and a place to say that it has ended;
// these functions are the program's side of that arrangement.

#include <QString>

class QWidget;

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

