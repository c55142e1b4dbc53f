#include "platform/web_page.h"

#ifdef Q_OS_WASM

#include <QGuiApplication>
#include <QInputMethod>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>

// The page's side (page.js) defines globalThis.havelHakimiPage; a page
// without it, such as Qt's own test shell, is left alone.
EM_JS(void, pageAnnounce, (const char* sentence), {
    const page = globalThis.havelHakimiPage;
    if (page && page.announce)
        page.announce(UTF8ToString(sentence));
});

EM_JS(void, pageEnded, (), {
    const page = globalThis.havelHakimiPage;
    if (page && page.ended)
        page.ended();
});

EM_JS(void, pageReady, (), {
    const page = globalThis.havelHakimiPage;
    if (page && page.ready)
        page.ready();
});

void ServeOnPage(QWidget* window)
{
    // Qt takes keys from the page through a hidden input element of its
    // input method, which it focuses only when a text control is clicked or
    // tapped. Focused at once, the keys typed before any click reach the
    // focused text box, and so do the window's accelerators.
    QTimer::singleShot(0, window, [] {
        QGuiApplication::inputMethod()->show();
        pageReady();
    });
    // On the desktop the event loop returns when the last window closes and
    // the process ends; here it never returns, and the page would be left
    // blank. The page says instead that the program has ended.
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, [] { pageEnded(); });
}

void AnnounceOnPage(const QString& sentence)
{
    pageAnnounce(sentence.toUtf8().constData());
}

#else

void ServeOnPage(QWidget*) {}

void AnnounceOnPage(const QString&) {}

#endif
