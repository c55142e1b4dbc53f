#pragma once
// Meeting a modal box from inside the test that opens it: the handler runs
// once the box is up, reads it, and closes it, so no test waits on a box.

#include <QMessageBox>

#include <functional>

// Arms a watcher for the next modal message box. Call before the action that
// opens it; handle must close the box.
void WhenModalBox(std::function<void(QMessageBox* box)> handle);

// Whether a watcher is still waiting for its box.
bool ModalBoxAwaited();

// What a box showed.
struct BoxContents {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};
BoxContents ReadBox(const QMessageBox* box);
