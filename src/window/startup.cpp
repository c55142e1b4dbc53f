#include "window/startup.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/display_connection.h"
#include "platform/head_start.h"
#include "platform/main_window.h"
#include "platform/shipped_fonts.h"
#include "window/form_graphical.h"

#include <QIcon>

#include <cstdlib>
#include <memory>
#include <utility>

const QString ApplicationTitle = QStringLiteral("Ｈａｖｅｌ-Ｈａｋｉｍｉ の判定法");

int RunApplication(int argc, char** argv)
{
    FontConfigurationHeadStart fontConfiguration;
    // The application keeps a reference to the count of arguments, and in
    // the browser it outlives this function.
    static int argumentCount = argc;
    std::unique_ptr<Application> application = ConnectToDisplay(argumentCount, argv);
    fontConfiguration.Wait();
    LoadShippedFonts();
    SetBoxTitle(ApplicationTitle);
    // The command's name, and the desktop entry that the build installs.
    Application::SetDesktopNames(QStringLiteral("havel-hakimi"), QStringLiteral(HH_DESKTOP_ID));
    Application::setWindowIcon(QIcon(QStringLiteral(":/havel-hakimi.png")));

    std::unique_ptr<TFormGraphical> form = CreateFormGraphical();
    ShowMainWindow(form.get());

    RunMainWindow(std::move(application), std::move(form));
    return EXIT_SUCCESS;
}
