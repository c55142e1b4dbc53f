#pragma once
// The showing of the program's main window.

class QWidget;

// Places the program's main window on the screen, readies it for the web
// page where it runs in a browser (ServeOnPage), shows it and gives it the
// keyboard.
void ShowMainWindow(QWidget* window);
