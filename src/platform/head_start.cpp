#include "platform/head_start.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#ifdef HH_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef HH_WITH_DBUS
#include <QDBusConnection>
#endif

HeadStart::HeadStart()
{
#ifdef HH_WITH_FONTCONFIG
    // The call with which Qt starts; whichever comes second finds the
    // configuration loaded.
    fontConfiguration_ = std::thread([] { FcInit(); });
#endif
}

void HeadStart::ConnectToSessionBus()
{
#ifdef HH_WITH_DBUS
    // Only on the platforms whose accessibility layer connects anyway; the
    // connection is Qt's one to the session bus, which it shares with the
    // input method.
    const QString platform = QGuiApplication::platformName();
    const bool connectsAnyway = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    if (connectsAnyway && !sessionBus_.joinable())
        sessionBus_ = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

void HeadStart::WaitForFontConfiguration()
{
    if (fontConfiguration_.joinable())
        fontConfiguration_.join();
}

void HeadStart::Wait()
{
    WaitForFontConfiguration();
    if (sessionBus_.joinable())
        sessionBus_.join();
}

std::future<QImage> ReadImageAhead(const QString& fileName)
{
    return std::async(std::launch::async, [fileName] { return QImage(fileName); });
}

void LookUpFonts(const QList<FontSample>& samples)
{
    QFontDatabase::families();
    // Laying a text out looks up its font for each of its scripts.
    for (const auto& [font, text] : samples)
        QFontMetrics(font).horizontalAdvance(text);
}
