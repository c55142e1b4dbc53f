#pragma once
// Which window system the program runs on: the one question the platform
// layer asks wherever the window systems differ.

enum class WindowSystem {
    X11,
    Wayland,
    Other,   // Windows, the browser, Qt's offscreen and minimal platforms
};

// The window system of Qt's platform plugin. Asked once the application
// object exists.
WindowSystem CurrentWindowSystem();
