// Starts the program in the page and stands in for what a desktop gives it:
// a place to say that it has ended or could not start, a live region for a
// screen reader, and the service worker that keeps every file for use
// offline. The program calls globalThis.havelHakimiPage (see
// src/platform/web_page.cpp).
'use strict';

(() => {
    const script = document.currentScript;
    const screen = document.getElementById('screen');
    const loading = document.getElementById('loading');
    const ended = document.getElementById('ended');
    const endedText = document.getElementById('ended-text');
    const restart = document.getElementById('restart');
    const announcer = document.getElementById('announcer');
    // The faces that the program loads, by the names it asks for.
    const fonts = JSON.parse(script.dataset.fonts);

    const showNote = (text) => {
        loading.hidden = true;
        screen.hidden = true;
        endedText.textContent = text;
        ended.hidden = false;
        restart.focus();
    };
    restart.addEventListener('click', () => location.reload());
    const NOT_LOADED = 'プログラムを読み込めませんでした。ネットワークにつながっているか確かめて、もう一度始めてください。';

    // Every file of the page is kept for use offline, once the page has
    // loaded them: the service worker then gets them from the browser's
    // HTTP cache, not again from the network. A page served from elsewhere
    // than a secure origin has no service worker, and still runs.
    // How it went is marked on the page (data-offline: kept or failed); a
    // failure also shows a line at the page's foot, below the window.
    const offline = (state) => {
        document.documentElement.dataset.offline = state;
        document.getElementById('offline-failed').hidden = state !== 'failed';
        // Kept: asked to be spared when the browser clears storage (Safari
        // after seven days without a visit), where the browser grants it.
        if (state === 'kept' && navigator.storage && navigator.storage.persist)
            navigator.storage.persist().catch(() => {});
    };
    // A worker installing the page's files: kept once it is active, failed
    // if it was dropped (its console names the refused file).
    const follow = (worker) => {
        if (!worker)
            return;
        worker.addEventListener('statechange', () => {
            if (worker.state === 'activated')
                offline('kept');
            else if (worker.state === 'redundant' && document.documentElement.dataset.offline !== 'kept')
                offline('failed');
        });
    };
    const keepForOffline = () => {
        if (!('serviceWorker' in navigator) || !isSecureContext)
            return;
        // The worker says how the keeping went, with the refused file.
        navigator.serviceWorker.addEventListener('message', (event) => {
            const message = event.data && event.data.havelHakimiOffline;
            if (message && (message.state === 'kept' || message.state === 'failed')) {
                if (message.reason)
                    console.error('The page could not be kept for use offline:', message.reason);
                offline(message.state);
            }
        });
        navigator.serviceWorker.register('sw.js').then((registration) => {
            registration.addEventListener('updatefound', () => follow(registration.installing));
            if (registration.installing || registration.waiting)
                follow(registration.installing || registration.waiting);
            else if (registration.active)
                offline('kept');
        }).catch((error) => {
            console.error('service worker not registered:', error);
            offline('failed');
        });
    };

    let running = false;
    globalThis.havelHakimiPage = {
        // The window is up and has the keyboard.
        ready() {
            running = true;
            loading.hidden = true;
            performance.mark('havel-hakimi-ready');
            keepForOffline();
        },
        // The window was closed: 終了, or its close box.
        ended() {
            running = false;
            showNote('プログラムを終了しました。');
        },
        // A sentence for a screen reader. Emptied first, so that the same
        // sentence twice is spoken twice.
        announce(sentence) {
            announcer.textContent = '';
            setTimeout(() => { announcer.textContent = sentence; }, 50);
        },
        get running() { return running; },
    };

    // A page opened from a file cannot fetch its program: browsers refuse.
    if (location.protocol === 'file:') {
        showNote('このページはファイルから直接開けません。Web サーバーに置いて開いてください' +
                 '（試すだけなら scripts/web.sh --serve）。');
        return;
    }
    if (typeof WebAssembly !== 'object') {
        showNote('このブラウザは WebAssembly に対応していないため、プログラムを動かせません。');
        return;
    }

    // A script that did not load (refused by the host, a filter or a
    // content policy) is said at once; a slow load is said by the loading
    // note itself after a while (index.html).
    if (typeof qtLoad !== 'function' || typeof globalThis.havel_hakimi_entry !== 'function') {
        console.error('the program did not load:', typeof qtLoad, typeof globalThis.havel_hakimi_entry);
        showNote(NOT_LOADED);
        return;
    }

    qtLoad({
        qt: {
            containerElements: [screen],
            entryFunction: globalThis.havel_hakimi_entry,
            onExit(exit) {
                if (exit.crashed)
                    showNote('プログラムが異常終了しました。');
                else
                    globalThis.havelHakimiPage.ended();
            },
        },
        preRun: [(module) => {
            module.FS.mkdir('/fonts');
            for (const [name, source] of Object.entries(fonts))
                module.FS.createPreloadedFile('/fonts', name, source, true, false);
        }],
    }).catch((error) => {
        console.error(error);
        showNote(NOT_LOADED);
    });
})();
