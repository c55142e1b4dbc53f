/*
 * Maps widget class names to accessible roles: registering a class fills a shared table, and one
 * factory installed in Qt answers from it. The remaining functions send accessibility events for a
 * changed description or moved controls.
 */
#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QHash>

namespace {

QHash<QString, QAccessible::Role>& rolesByClass()
{
    // Built on first use, so the table exists before either registration or the factory touches
    // it.
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

// Qt asks with the name of the object's class, then with those of its base
// classes in turn, until a factory answers.
QAccessibleInterface* accessibleWithRole(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const auto role = rolesByClass().constFind(className);
    // Null sends Qt on to the base class's name, so a subclass without an entry takes its nearest
    // registered ancestor's role.
    if (widget == nullptr || role == rolesByClass().constEnd())
        return nullptr;
    return new QAccessibleWidget(widget, *role);
}

} // namespace

void GiveAccessibleRole(const QMetaObject& type, QAccessible::Role role)
{
    // The static's initialiser runs once, so registering several classes still installs a single
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWithRole);
        return true;
    }();
    Q_UNUSED(installed);
    // Registering a class again replaces its earlier role.
    rolesByClass().insert(QString::fromLatin1(type.className()), role);
}

void GivePictureRole(const QMetaObject& type)
{
#ifdef Q_OS_WASM
    GiveAccessibleRole(type, QAccessible::Graphic);
#else
    Q_UNUSED(type);
#endif
}

void ChangeAccessibleDescription(QWidget* widget, const QString& description)
{
    widget->setAccessibleDescription(description);
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TellControlsMoved(QWidget* window)
{
    QAccessibleEvent event(window, QAccessible::LocationChanged);
    QAccessible::updateAccessibility(&event);
}
