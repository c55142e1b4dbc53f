#pragma once
// The application's connection to the display. Where the window cannot open,
// one line on stderr says why and what to do, in place of Qt's own report
// and its abort.

#include "platform/application.h"

#include <memory>

// Makes the application object, which connects to the display. Qt's
// messages meanwhile are held back and passed on once it has connected; if
// it cannot, the process ends with that one line and exit code 1.
std::unique_ptr<Application> ConnectToDisplay(int& argc, char** argv);
