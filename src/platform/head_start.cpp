#include "platform/head_start.h"

#include <QFontDatabase>
#include <QFontMetrics>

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
    // The connection is Qt's one to the session bus, which the accessibility
    // layer and the input method share.
    if (!sessionBus_.joinable())
        sessionBus_ = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

void HeadStart::Wait()
{
    if (fontConfiguration_.joinable())
        fontConfiguration_.join();
    if (sessionBus_.joinable())
        sessionBus_.join();
}

void LookUpFonts(const QList<FontSample>& samples)
{
    QFontDatabase::families();
    // Laying a text out looks up its font for each of its scripts.
    for (const auto& [font, text] : samples)
        QFontMetrics(font).horizontalAdvance(text);
}
