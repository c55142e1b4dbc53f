#include "platform/window_system.h"

#include <QGuiApplication>
#include <QString>

WindowSystem CurrentWindowSystem()
{
    const QString plugin = QGuiApplication::platformName();
    if (plugin == QLatin1String("xcb"))
        return WindowSystem::X11;
    // "wayland", or one of its variants such as "wayland-egl".
    if (plugin.startsWith(QLatin1String("wayland")))
        return WindowSystem::Wayland;
    return WindowSystem::Other;
}
