#include "platform/application.h"

#include "platform/dialogs.h"
#include "platform/errors.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void Application::SetTitle(const QString& title)
{
    // Not the display name: on X11 Qt appends that to every window caption.
    QCoreApplication::setApplicationName(title);
}

void Application::HandleException() noexcept
{
    try {
        try {
            throw;
        } catch (const Exception& error) {
            ShowException(error.Message());
        } catch (const std::exception& error) {
            ShowException(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            ShowException(QStringLiteral("不明なエラーが発生しました"));
        }
    } catch (...) {
        // The error box itself failed; there is nobody left to tell.
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException();
    }
    return true;
}
