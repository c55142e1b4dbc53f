#pragma once
// Work that the start hands to other threads so that it overlaps the main
// thread's own, where the main thread would otherwise wait for it.
//
// Where no session bus runs (under xvfb-run, say), the accessibility layer
// of Qt on Linux makes D-Bus start one, and the first control that is named
// for a screen reader blocks the main thread until it runs; and the first
// Japanese text waits for fontconfig to read its configuration and for Qt to
// look up, for every face and script, the faces to fall back on. Started
// early, the bus comes up while the main thread looks the fonts up.
// Nothing of this changes what the window shows: the fonts found, and the
// bus connected to, are the same.

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

#include <future>
#include <thread>
#include <utility>

class HeadStart {
public:
    // Starts loading fontconfig's configuration, which needs no application
    // object, on a thread of its own.
    HeadStart();
    ~HeadStart() { Wait(); }
    HeadStart(const HeadStart&) = delete;
    HeadStart& operator=(const HeadStart&) = delete;

    // Once the application object exists: starts connecting to the session
    // bus on a thread of its own, where the platform's accessibility layer
    // will (on X11 and Wayland).
    void ConnectToSessionBus();
    // Waits for fontconfig's configuration: Qt, asking for it before it is
    // loaded, would load it once more itself.
    void WaitForFontConfiguration();
    // Waits for both threads; before the application object ends.
    void Wait();

private:
    std::thread fontConfiguration_;
    std::thread sessionBus_;
};

// Reads an image on a thread of its own: Qt first looks through, and loads,
// all its image format plugins. Once the application object exists.
std::future<QImage> ReadImageAhead(const QString& fileName);

// A font and a text in the scripts it is to show.
using FontSample = std::pair<QFont, QString>;

// Looks up every sample's font for every script of its text, on the calling
// thread, which keeps the fonts found for the same fonts later.
void LookUpFonts(const QList<FontSample>& samples);
