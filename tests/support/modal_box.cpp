/*
 * Each watcher is a timer that looks for an active message box every 10 ms. It can fire while the
 * box blocks its opener, because a modal box runs its own event loop.
 */
#include "support/modal_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace {
int awaited = 0;
}

void WhenModalBox(std::function<void(QMessageBox* box)> handle)
{
    ++awaited;
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        // Disarmed before handle runs, so a nested event loop there cannot fire it again.
        poll->stop();
        poll->deleteLater();
        --awaited;
        handle(box);
    });
    poll->start();
}

bool ModalBoxAwaited()
{
    return awaited > 0;
}

BoxContents ReadBox(const QMessageBox* box)
{
    BoxContents contents{box->windowTitle(), box->text(), box->icon(), {}};
    for (const QAbstractButton* button : box->buttons())
        contents.buttons.append(button->text());
    return contents;
}
