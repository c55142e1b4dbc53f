#pragma once
// The program's start and end.

#include <QString>

// The application title: the captions of the boxes.
extern const QString ApplicationTitle;

// Starts the application with its main window and runs it until the window
// is closed. Returns the process's exit code.
int RunApplication(int argc, char** argv);
