#include "platform/web_page.h"

#ifdef Q_OS_WASM

#include "platform/page_probe.h"
#include "platform/shipped_fonts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>

// Exported by Qt Gui and documented with QKeySequence::mnemonic: turns the
// buttons' Alt-and-letter shortcuts on or off.
Q_GUI_EXPORT void qt_set_sequence_auto_mnemonic(bool enabled);

// The page's side (page.js) defines globalThis.havelHakimiPage; a page
// without it, such as Qt's own test shell, is left alone.
EM_JS(void, pageAnnounce, (const char* sentence), {
    const page = globalThis.havelHakimiPage;
    if (page && page.announce)
        page.announce(UTF8ToString(sentence));
});

EM_JS(void, pageAlert, (const char* text), {
    const page = globalThis.havelHakimiPage;
    if (page && page.alert)
        page.alert(UTF8ToString(text));
});

EM_JS(void, pageTakesText, (bool takes), {
    const page = globalThis.havelHakimiPage;
    if (page && page.takesText)
        page.takesText(takes);
});

EM_JS(void, pageEnded, (), {
    const page = globalThis.havelHakimiPage;
    if (page && page.ended)
        page.ended();
});

// Qt mirrors its controls into the page for a screen reader only once an
// invisible button of its own, "Enable Screen Reader", in English, is
// pressed. A blind pupil would have to find it first; the mirror is made at
// once instead, by pressing it. (How the mirror names each control is
// mended in the page's Qt: docs/qt-workarounds.md.)
EM_JS(void, mirrorForScreenReaders, (), {
    for (const host of document.querySelectorAll('*')) {
        const button = host.shadowRoot && host.shadowRoot.querySelector('button.hidden-visually-read-by-screen-reader');
        if (button)
            button.click();
    }
});

EM_JS(void, pageReady, (), {
    const page = globalThis.havelHakimiPage;
    if (page && page.ready)
        page.ready();
});

// For the page's tests and benchmarks: where each named control stands
// (platform/page_probe.h), as places() on the page's object.
EM_JS(void, offerPlaces, (), {
    const page = globalThis.havelHakimiPage;
    if (page && !page.places)
        page.places = () => JSON.parse(Module.havelHakimiPlaces());
});

// What the page calls on the program's module: havelHakimiLaterFaces once
// it has put the whole faces into /fonts/later, after the window is up, and
// havelHakimiPlaces behind places().
EMSCRIPTEN_BINDINGS(havel_hakimi_page)
{
    emscripten::function("havelHakimiLaterFaces", &LoadLaterFaces);
    emscripten::function("havelHakimiPlaces", &PlacesOfControls);
}

namespace {

// Tells the page when the window it watches has closed: a close that the
// window accepted leaves it hidden.
class ClosedWatch : public QObject {
public:
    explicit ClosedWatch(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Close) {
            QTimer::singleShot(0, this, [this] {
                if (!window_->isVisible())
                    pageEnded();
            });
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void PrepareInputOnPage()
{
    // Qt turns the shortcuts off where the browser says it is a Mac, as
    // on macOS; the page turns the Option key's composed characters back
    // into letters (page.js), and the shortcuts then work as elsewhere.
    qt_set_sequence_auto_mnemonic(true);
    // Qt's input element in the page takes the focus whatever control gets
    // it, and a touch screen's keyboard then comes up for a button too. The
    // page is told whether the control takes text, and asks the browser for
    // no keyboard otherwise; keys of a real keyboard go on reaching Qt.
    QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, [](QObject* focused) {
        bool takes = false;
        if (focused != nullptr) {
            QInputMethodQueryEvent query(Qt::ImEnabled);
            QCoreApplication::sendEvent(focused, &query);
            takes = query.value(Qt::ImEnabled).toBool();
        }
        pageTakesText(takes);
    });
}

void ServeOnPage(QWidget* window)
{
    // Qt takes typed text from the page through a hidden input element of
    // its input method, which it focuses as the focus moves into a text
    // control. Qt shows the window before its controls, and, finding the
    // control that holds the focus hidden, moves the focus along to the
    // next one shown: the first button. Typed digits were then lost until
    // the first click, though the accelerators worked. The control that
    // holds the focus now gets it back once the window is up.
    const QPointer<QWidget> focused = window->focusWidget();
    ProbeControlsOf(window);
    QTimer::singleShot(0, window, [window, focused] {
        window->activateWindow();
        if (focused)
            focused->setFocus(Qt::ActiveWindowFocusReason);
        mirrorForScreenReaders();
        offerPlaces();
        pageReady();
    });
    // On the desktop the event loop returns when the last window closes and
    // the process ends; here there is no loop of the program's to return,
    // and the page would be left blank. The page says instead that the
    // program has ended, once the window has closed (終了, or its close box).
    // Qt's lastWindowClosed does not serve: Qt sends it only from within
    // exec(), which the page does not run (RunMainWindow).
    window->installEventFilter(new ClosedWatch(window));
}

void AnnounceOnPage(const QString& sentence)
{
    pageAnnounce(sentence.toUtf8().constData());
}

void AlertOnPage(const QString& text)
{
    pageAlert(text.toUtf8().constData());
}

#else

void PrepareInputOnPage() {}

void ServeOnPage(QWidget*) {}

void AnnounceOnPage(const QString&) {}

void AlertOnPage(const QString&) {}

#endif
