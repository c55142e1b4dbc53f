#pragma once
// The showing of the program's main window, and its event loop.

#include <memory>

class QApplication;
class QWidget;

// Places the program's main window on the screen, readies it for the web
// page where it runs in a browser (ServeOnPage), shows it and gives it the
// keyboard.
void ShowMainWindow(QWidget* window);

// Runs the event loop until the last window closes, then destroys window and
// application, in that order. In the browser the loop belongs to the page:
// this returns at once, leaving both to live as long as the page.
void RunMainWindow(std::unique_ptr<QApplication> application, std::unique_ptr<QWidget> window);
