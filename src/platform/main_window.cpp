#include "platform/main_window.h"

#include "platform/placement.h"
#include "platform/web_page.h"

#include <QWidget>

void ShowMainWindow(QWidget* window)
{
    PlaceOnScreen(window);
    ServeOnPage(window);
    window->show();
    // Without a window manager nobody else gives the window the focus, and
    // its accelerators would not work until it was clicked.
    window->activateWindow();
}
