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

    // Every file of the page is kept for use offline, once the page has
    // loaded them: the service worker then gets them from the browser's
    // HTTP cache, not again from the network. A page served from elsewhere
    // than a secure origin has no service worker, and still runs.
    const keepForOffline = () => {
        if ('serviceWorker' in navigator && isSecureContext) {
            navigator.serviceWorker.register('sw.js').catch((error) => {
                console.warn('service worker not registered:', error);
            });
        }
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
        showNote('プログラムを読み込めませんでした。ネットワークにつながっているか確かめて、もう一度始めてください。');
    });
})();
