#include "platform/dialogs.h"

#include "platform/application.h"
#include "platform/placement.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

MessageSeam& messageSeam()
{
    static MessageSeam seam;
    return seam;
}

// A message box that places itself in the middle of the screen, whatever
// window was active when it opened, with its button centred below the text.
class CentredBox : public QMessageBox {
public:
    CentredBox(QMessageBox::Icon icon, const QString& text)
    {
        setIcon(icon);
        setWindowTitle(Application::Title());
        setTextFormat(Qt::PlainText);
        setText(text);
        QPushButton* ok = addButton(QMessageBox::Ok);
        ok->setText(QStringLiteral("OK"));   // no accelerator letter
        setDefaultButton(ok);
        setEscapeButton(ok);
        // A fixed dialog frame: a title bar with its close box, nothing to
        // minimise or maximise.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // The style decides where the buttons stand and sets it again when
        // it changes; set here, it holds whenever the box is shown.
        if (auto* buttons = findChild<QDialogButtonBox*>())
            buttons->setCenterButtons(true);
        QMessageBox::showEvent(event);
        PlaceOnScreen(this);
    }
};

void runBox(QMessageBox::Icon icon, const QString& text)
{
    // Give the activation back to the window that had it, so that its
    // accelerators work at once, also where no window manager would.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    {
        CentredBox box(icon, text);
        box.exec();
    }
    if (previous)
        previous->activateWindow();
}

} // namespace

void ShowMessage(const QString& text)
{
    if (messageSeam()) {
        messageSeam()(text);
        return;
    }
    QString shown = text;
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    runBox(QMessageBox::NoIcon, shown);
}

QString ErrorBoxText(const QString& message)
{
    if (message.isEmpty())
        return message;
    const char32_t last = message.toUcs4().constLast();
    return last > U'.' ? message + QChar(u'.') : message;
}

void ShowException(const QString& message)
{
    runBox(QMessageBox::Critical, ErrorBoxText(message));
}

MessageSeam SetMessageSeam(MessageSeam seam)
{
    return std::exchange(messageSeam(), std::move(seam));
}
