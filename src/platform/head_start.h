#pragma once
// Loading fontconfig's configuration, which the first text of the window
// waits for, on a thread of its own while Qt connects to the display.
//
// Reading the configuration's XML files is a fifth of all the work of the
// start and needs no application object. The thread runs only before the
// window is made: nothing forks meanwhile (D-Bus starts a session bus with a
// fork where none runs, as Qt's accessibility layer asks for one when the
// first control is named), so no lock held by it can be copied into a child.
// Nothing of this changes what the window shows: the configuration is the
// same, only loaded sooner.

#include <thread>

class FontConfigurationHeadStart {
public:
    // Starts loading the configuration.
    FontConfigurationHeadStart();
    ~FontConfigurationHeadStart() { Wait(); }
    FontConfigurationHeadStart(const FontConfigurationHeadStart&) = delete;
    FontConfigurationHeadStart& operator=(const FontConfigurationHeadStart&) = delete;

    // Waits until it is loaded: Qt, asking for it before, would load it
    // once more itself. Before anything else can start a thread or a process.
    void Wait();

private:
    std::thread loading_;
};
