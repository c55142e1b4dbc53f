#pragma once
// The application object, which reports the errors raised while a user event
// is handled: the error is shown in the error box and the event loop goes on;
// nothing unwinds through Qt's own code.

#include <QApplication>

// The reporting functions below promise not to throw. WebKit's WebAssembly
// exceptions end the program (std::terminate) when an exception is caught
// and reported inside such a promise, so in the browser they make none
// (docs/qt-workarounds.md).
#ifdef Q_OS_WASM
#define HH_REPORTING_NOEXCEPT
#else
#define HH_REPORTING_NOEXCEPT noexcept
#endif

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    // The names by which the desktop knows the program: X11 makes the class
    // of every window (WM_CLASS) from the application name, which must be
    // ASCII, when the first window opens; the desktop entry's name (without
    // ".desktop") groups the windows with the entry in task bars and docks.
    static void SetDesktopNames(const QString& applicationName, const QString& desktopEntry);

    // Shows the error being handled in the error box. Call from a catch block.
    static void HandleException() HH_REPORTING_NOEXCEPT;

    // The last line of defence, for an error that escaped a handler.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the handler of a user event. An error it raises stops the handler and
// is reported in the error box; control returns to Qt normally.
template <typename Handler>
void HandleEvent(Handler&& handler) HH_REPORTING_NOEXCEPT
{
    try {
        handler();
    } catch (...) {
        Application::HandleException();
    }
}
