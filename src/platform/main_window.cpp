#include "platform/main_window.h"

#include "platform/page_screen.h"
#include "platform/placement.h"
#include "platform/web_page.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

void ShowMainWindow(QWidget* window)
{
    // A window that fills a small page is not placed.
    const PageScreen* screen = PageScreen::Of(window);
    if (screen == nullptr || !screen->Small())
        PlaceOnScreen(window);
    ServeOnPage(window);
#ifdef Q_OS_WASM
    // show() makes a window full screen in the page, the platform's default
    // state there. Made visible, the window keeps its design size instead,
    // in the middle of the page, with a title bar whose buttons maximise it
    // to the page or close it, as on a desktop: its controls do not move
    // with its size, and a window as large as a Chromebook's page would
    // leave them in a corner. It is laid out and drawn once.
    window->setVisible(true);
#else
    window->show();
#endif
    // Without a window manager nobody else gives the window the focus, and
    // its accelerators would not work until it was clicked.
    window->activateWindow();
}

void RunMainWindow(std::unique_ptr<QApplication> application, std::unique_ptr<QWidget> window)
{
#ifdef Q_OS_WASM
    // The browser runs the event loop: Qt's exec() would only unwind out of
    // main by a JavaScript exception, which Qt's own exec() catches, warns
    // of and throws on, and which runs the destructors of every frame it
    // leaves. The program returns from main instead, and the page keeps it
    // running; the application and the window are let go of, to live as
    // long as the page. What Qt's exec() does first is done here: the
    // application made the root of what screen readers see, from which Qt
    // mirrors the controls into the page.
    QAccessible::setRootObject(application.get());
    static_cast<void>(window.release());
    static_cast<void>(application.release());
#else
    application->exec();
    window.reset();
    application.reset();
#endif
}
