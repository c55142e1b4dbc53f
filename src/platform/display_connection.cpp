#include "platform/display_connection.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// While the application connects to the display, Qt's warnings are held
// back: if the connection fails, one line saying why and what to do replaces
// Qt's own report and its abort.
struct HeldMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QtMessageHandler previousHandler = nullptr;

bool heldMessageContains(const QString& words)
{
    return std::any_of(heldMessages.begin(), heldMessages.end(),
                       [&words](const HeldMessage& message) { return message.text.contains(words, Qt::CaseInsensitive); });
}

// The platform plugin that Qt could not find or load, as its warning names
// it; empty if no warning names one.
QString failedPlatformPlugin()
{
    static const QRegularExpression named(QStringLiteral("Qt platform plugin \"([^\"]*)\""));
    for (const HeldMessage& message : heldMessages) {
        const QRegularExpressionMatch match = named.match(message.text);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

// Qt's Wayland support is a package of its own, which a Wayland desktop may
// lack. Qt then falls back to X11 (Xwayland) where it can, and its warning
// that it found no Wayland plugin is no concern of the user's; where it
// cannot, the user is told what to install.
bool waylandPluginMissing(const HeldMessage& message)
{
    return message.text.startsWith(QStringLiteral("Could not find the Qt platform plugin \"wayland"));
}

// Why the window cannot open: the display refused the connection (or there
// is none), or the platform plugin itself is missing or broken, which a
// display would not mend.
QByteArray startupFailure()
{
    if (std::any_of(heldMessages.begin(), heldMessages.end(), waylandPluginMissing))
        return "havel-hakimi: Qt の Wayland 対応がインストールされていないため、ウィンドウを開けません"
               "（Debian のパッケージ qt6-wayland をインストールしてください）\n";
    const QString plugin = failedPlatformPlugin();
    if (plugin.isEmpty() || heldMessageContains(QStringLiteral("could not connect to display"))
        || heldMessageContains(QStringLiteral("wl_display")))
        return "havel-hakimi: ディスプレイに接続できないため、ウィンドウを開けません"
               "（画面のない環境では xvfb-run havel-hakimi で起動してください）\n";
    return QStringLiteral("havel-hakimi: Qt のプラットフォームプラグイン「%1」を読み込めないため、ウィンドウを開けません"
                          "（環境変数 QT_QPA_PLATFORM の値を確かめてください）\n")
        .arg(plugin)
        .toUtf8();
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, text});
        return;
    }
    Q_UNUSED(context);
    std::fputs(startupFailure().constData(), stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

std::unique_ptr<Application> ConnectToDisplay(int& argc, char** argv)
{
    previousHandler = qInstallMessageHandler(holdStartupMessage);
    auto application = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages) {
        if (!waylandPluginMissing(message))
            previousHandler(message.type, QMessageLogContext(), message.text);
    }
    heldMessages.clear();
    return application;
}

