/*
 * Funnels exceptions caught around event handling into HandleException, which rethrows the current
 * one to sort it by type and choose the error box's text.
 */
#include "platform/application.h"

#include "foundation/errors.h"
#include "platform/dialogs.h"
#include "platform/web_page.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    PrepareInputOnPage();
}

void Application::SetDesktopNames(const QString& applicationName, const QString& desktopEntry)
{
    QCoreApplication::setApplicationName(applicationName);
    QGuiApplication::setDesktopFileName(desktopEntry);
}

void Application::HandleException() HH_REPORTING_NOEXCEPT
{
    try {
        try {
            // Needs an exception in flight; without one, a bare throw ends the program through
            // std::terminate.
            throw;
        } catch (const Exception& error) {
            ShowException(error.Message());
        } catch (const std::exception& error) {
            // Exception has to be caught before this clause: its what() holds UTF-8, which the
            // local 8-bit decoding could garble.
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
    // Reached only after an exception: the sender is told the event was handled.
    return true;
}
