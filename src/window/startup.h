#pragma once
// The program's start and end.

#include <QString>

// The application title: the captions of the boxes. The main window's own
// title bar shows FormCaption (window/form_graphical.h) instead, the same
// name padded with spaces and written with a full-width hyphen.
extern const QString ApplicationTitle;

// Starts the application with its main window and runs it until the window
// is closed. Returns the process's exit code.
int RunApplication(int argc, char** argv);
