// A bare Qt window in the browser, against which bench/web_class.py measures
// the page's first window: the application object and one empty widget,
// built with the same Qt for WebAssembly and the same options as the page's
// program (CMakeLists.txt beside this file). The window is up where the
// page's is: at the first turn of the event loop after it was shown, where
// the page marks havel-hakimi-ready (src/platform/web_page.cpp); the bare
// window sets the same mark there.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>

int main(int argc, char** argv)
{
    // The browser runs the event loop, as for the program: main returns
    // without exec(), and the application and the window live as long as
    // the page.
    static_cast<void>(new QApplication(argc, argv));
    auto* window = new QWidget;
    QTimer::singleShot(0, window, [] { EM_ASM({ performance.mark('havel-hakimi-ready'); }); });
    window->show();
    return 0;
}
