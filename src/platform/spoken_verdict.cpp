/*
 * Announces a sentence as the accessible name of a zero-sized widget, and on the page.
 */
#include "platform/spoken_verdict.h"

#include "platform/accessibility.h"
#include "platform/web_page.h"

SpokenVerdict::SpokenVerdict(QWidget* parent) : QWidget(parent)
{
    GiveAccessibleRole(staticMetaObject, QAccessible::Notification);
    setObjectName(QStringLiteral("SpokenVerdict"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void SpokenVerdict::Announce(const QString& sentence)
{
    // Hidden first, since show() does nothing on a widget already shown by an earlier sentence.
    hide();
    setAccessibleName(sentence);
    show();
    AnnounceOnPage(sentence);
}
