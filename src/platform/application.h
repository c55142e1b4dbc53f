#pragma once
// The application object. An error raised while an event is handled is
// caught where Qt dispatches the event, reported in the error box, and the
// event loop goes on; nothing unwinds through the loop itself.

#include <QApplication>

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    // The title shown in the captions of the message and error boxes and on
    // the task bar entry.
    static void SetTitle(const QString& title);

    bool notify(QObject* receiver, QEvent* event) override;
};
