/*
 * Turns the geometry of one remembered window and its descendants into JSON, measured afresh at
 * each call of PlacesOfControls.
 */
#include "platform/page_probe.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

namespace {

// Becomes null by itself when the window is destroyed; the answer is then an empty object, as
// before any window is set.
QPointer<QWidget> probed;

QJsonObject placeOf(QPoint at, QSize size, bool shown)
{
    return {{QStringLiteral("x"), at.x()},
            {QStringLiteral("y"), at.y()},
            {QStringLiteral("width"), size.width()},
            {QStringLiteral("height"), size.height()},
            {QStringLiteral("shown"), shown}};
}

} // namespace

void ProbeControlsOf(QWidget* window)
{
    probed = window;
}

std::string PlacesOfControls()
{
    QJsonObject places;
    if (probed) {
        places.insert(QStringLiteral("frame"),
                      placeOf(probed->frameGeometry().topLeft(), probed->frameGeometry().size(), probed->isVisible()));
        QList<QWidget*> controls = probed->findChildren<QWidget*>();
        // findChildren leaves out the window itself; put first, it wins its name over a child's.
        controls.prepend(probed.data());
        for (const QWidget* control : controls) {
            // The first holder of a name keeps it, so a control called "frame" is left out.
            if (!control->objectName().isEmpty() && !places.contains(control->objectName()))
                places.insert(control->objectName(),
                              placeOf(control->mapToGlobal(QPoint()), control->size(), control->isVisible()));
        }
    }
    return QJsonDocument(places).toJson(QJsonDocument::Compact).toStdString();
}
