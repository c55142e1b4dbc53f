#include "platform/dialogs.h"

#include "platform/placement.h"
#include "platform/web_page.h"
#include "platform/window_system.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace {

QString& boxTitle()
{
    static QString title;
    return title;
}

MessageSeam& messageSeam()
{
    static MessageSeam seam;
    return seam;
}

// A message box that places itself in the middle of the screen, whatever
// window was active when it opened, with its button centred below the text.
// It belongs to the window it speaks for, its owner, so that the window
// system keeps it above that window (a Wayland compositor knows of no other
// tie between them), and it stays modal for the whole program.
class CentredBox : public QMessageBox {
public:
    CentredBox(QMessageBox::Icon icon, const QString& text, QWidget* owner) : QMessageBox(owner)
    {
        setIcon(icon);
        setWindowTitle(BoxTitle());
        setTextFormat(Qt::PlainText);
        setText(text);
        QPushButton* ok = addButton(QMessageBox::Ok);
        ok->setText(QStringLiteral("OK"));   // no accelerator letter
        setDefaultButton(ok);
        setEscapeButton(ok);
        // A fixed dialog frame: a title bar with its close box, nothing to
        // minimise or maximise.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowModality(Qt::ApplicationModal);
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
        if (CurrentWindowSystem() == WindowSystem::Wayland && !heldInSight_)
            holdInSight();
        // To an X11 window manager the box is a dialog of the whole program
        // (Qt makes it transient for the program's group), which it keeps
        // above the program's windows, shows in the task bar and leaves
        // where the program puts it; a box transient for the window would
        // not be (docs/qt-workarounds.md).
        if (CurrentWindowSystem() == WindowSystem::X11)
            windowHandle()->setTransientParent(nullptr);
    }

private:
    // A Wayland compositor is not told that the box is modal: a click on the
    // window beneath gives that window the keyboard, where no key has any
    // effect, so the box takes the keyboard back. And Qt's own title bar
    // offers to minimise the box, which nothing would bring back while it
    // holds the program's input: minimised, it closes, as by its close box.
    void holdInSight()
    {
        heldInSight_ = true;
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](const QWindow* focus) {
            if (focus != nullptr && focus != windowHandle() && isVisible())
                activateWindow();
        });
        connect(windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMinimized)
                QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        });
    }

    bool heldInSight_ = false;
};

// The window a box speaks for: the active one, or else the one window of the
// program on the screen (on Wayland, say, no window is active until the
// compositor says so, and a compositor without a keyboard never does).
QWidget* boxOwner()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (!widget->isVisible() || (type != Qt::Window && type != Qt::Dialog))
            continue;
        if (shown != nullptr)
            return nullptr;   // which one is meant is not known
        shown = widget;
    }
    return shown;
}

void runBox(QMessageBox::Icon icon, const QString& text)
{
    // Give the activation back to the window that had it, so that its
    // accelerators work at once, also where no window manager would.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    // Made on the heap: should its owner go while it is open, the box goes
    // with it.
    const QPointer<CentredBox> box = new CentredBox(icon, text, boxOwner());
    AlertOnPage(text);
#ifdef Q_OS_WASM
    // In the page nothing can wait for the box: the browser runs the event
    // loop, and a nested one would need Asyncify. A box is always the last
    // thing its handler does, so it is shown, modal for the whole program,
    // and the handler returns; the box goes when it is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QDialog::finished, box, &QObject::deleteLater);
    QObject::connect(box, &QObject::destroyed, [previous] {
        if (previous)
            previous->activateWindow();
    });
    box->show();
#else
    box->exec();
    delete box;
    if (previous)
        previous->activateWindow();
#endif
}

} // namespace

void SetBoxTitle(const QString& title)
{
    boxTitle() = title;
}

QString BoxTitle()
{
    return boxTitle();
}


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
