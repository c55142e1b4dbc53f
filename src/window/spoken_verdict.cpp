/*
 * Qt asks the factory here for an accessible interface by class name, and it answers for two
 * classes only. The constructor installs it before any sentence can be announced, so the
 * notification role is known by then.
 */
#include "window/spoken_verdict.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* accessibleWithRole(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Qt presents a plain top-level widget as a client area (a "filler" on
    // Linux); ours is the application's window.
    if (className == QLatin1String("TFormGraphical"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("SpokenVerdict"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

void InstallAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWithRole);
        return true;
    }();
    Q_UNUSED(installed);
}

SpokenVerdict::SpokenVerdict(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleRoles();
    setObjectName(QStringLiteral("SpokenVerdict"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void SpokenVerdict::Announce(const QString& sentence)
{
    // Showing a visible widget does nothing, so without this a second verdict would go
    // unannounced. The name changes while hidden and is in place when the widget shows.
    hide();
    setAccessibleName(sentence);
    show();
}
