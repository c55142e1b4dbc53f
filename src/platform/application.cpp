#include "platform/application.h"

#include "foundation/errors.h"
#include "platform/dialogs.h"
#include "platform/placement.h"
#include "platform/web_page.h"

#include <QWidget>

namespace {

QString& storedTitle()
{
    static QString text;
    return text;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    PrepareInputOnPage();
}

void Application::SetTitle(const QString& title)
{
    // Kept apart from Qt's names: the application name becomes the X11
    // window class, which is ASCII, and the display name would be appended
    // to every window caption on X11.
    storedTitle() = title;
}

QString Application::Title()
{
    return storedTitle();
}

void Application::SetDesktopNames(const QString& applicationName, const QString& desktopEntry)
{
    QCoreApplication::setApplicationName(applicationName);
    QGuiApplication::setDesktopFileName(desktopEntry);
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

void ShowMainWindow(QWidget* window)
{
    PlaceOnScreen(window);
    ServeOnPage(window);
    window->show();
    // Without a window manager nobody else gives the window the focus, and
    // its accelerators would not work until it was clicked.
    window->activateWindow();
}
