#pragma once
// The application object and the reporting of errors raised while a user
// event is handled: the error is shown in the error box and the event loop
// goes on; nothing unwinds through Qt's own code.

#include <QApplication>

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    // The title shown in the captions of the message and error boxes and on
    // the task bar entry.
    static void SetTitle(const QString& title);

    // Shows the error being handled in the error box. Call from a catch block.
    static void HandleException() noexcept;

    // The last line of defence, for an error that escaped a handler.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the handler of a user event. An error it raises stops the handler and
// is reported in the error box; control returns to Qt normally.
template <typename Handler>
void HandleEvent(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        Application::HandleException();
    }
}
