#include "support/shown_window.h"

#include <QTest>

TFormGraphical* ShownWindow::Show()
{
    Close();
    form_ = CreateFormGraphical();
    form_->show();
    return QTest::qWaitForWindowActive(form_.get()) ? form_.get() : nullptr;
}

void ShownWindow::Close()
{
    form_.reset();
}

bool PostedEventsDelivered()
{
    // Posted events of one priority are delivered in the order they were
    // posted: once this one is, so are all before it.
    QObject marker;
    bool delivered = false;
    QMetaObject::invokeMethod(&marker, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&delivered] { return delivered; }, 5000);
}
