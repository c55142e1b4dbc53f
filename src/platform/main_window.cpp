#include "platform/main_window.h"

#include "platform/placement.h"
#include "platform/web_page.h"

#include <QApplication>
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

void RunMainWindow(std::unique_ptr<QApplication> application, std::unique_ptr<QWidget> window)
{
#ifdef Q_OS_WASM
    // Without Asyncify, exec() hands the loop to the browser by unwinding
    // out of main, and the unwinding runs the destructors of every frame it
    // leaves: the application and the window are let go of first.
    static_cast<void>(window.release());
    application.release()->exec();
#else
    application->exec();
    window.reset();
    application.reset();
#endif
}
