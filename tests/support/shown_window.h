#pragma once
// The main window as a user meets it: shown, active, with the focus in its
// text box, and known to the program as FormGraphical while it lives.

#include "window/form_graphical.h"

#include <memory>

class ShownWindow {
public:
    ShownWindow() = default;
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;
    ~ShownWindow() { Close(); }

    // Makes a new window, shows it and waits until it is active. Returns
    // it, or null when it did not become active.
    TFormGraphical* Show();

    // Deletes the window.
    void Close();

private:
    std::unique_ptr<TFormGraphical> form_;
};

// Waits until the event loop has delivered every event posted so far: the
// queued calls through which the window answers some input a moment after
// it, such as the box that refuses a long paste. Input that has had no
// answer by then gets none. False when the loop did not get there in time.
[[nodiscard]] bool PostedEventsDelivered();
