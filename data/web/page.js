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
    const alerter = document.getElementById('alerter');
    // The faces that the program loads, by the names it asks for.
    const fonts = JSON.parse(script.dataset.fonts);

    // Text for a screen reader, through a live region. Emptied first, so
    // that the same text twice is read twice.
    const speak = (region, text) => {
        region.textContent = '';
        setTimeout(() => { region.textContent = text; }, 50);
    };
    // Read out at once, as a screen reader reads a box that opens.
    const alert = (text) => speak(alerter, text);

    const showNote = (text) => {
        loading.hidden = true;
        screen.hidden = true;
        endedText.textContent = text;
        ended.hidden = false;
        restart.focus();
        alert(text);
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

    // Touch screens and their keyboards. Qt takes typed text through an
    // input element of its own, which it adds to the page's body and
    // focuses whenever one of its controls takes the focus. The element is
    // made to ask for a keyboard that fits the degrees: digits and spaces
    // (inputmode numeric: an iPad's keyboard on its page of digits, with a
    // space bar; a number pad elsewhere), with nothing that changes what is
    // typed, in a face large enough that Safari does not zoom the page into
    // it. A button asks for no keyboard at all.
    let textInput = null;
    let wantsKeyboard = true;
    const askForKeyboard = () => {
        if (textInput)
            textInput.inputMode = wantsKeyboard ? 'numeric' : 'none';
    };
    const fitKeyboard = (input) => {
        textInput = input;
        askForKeyboard();
        input.setAttribute('autocomplete', 'off');
        input.setAttribute('autocorrect', 'off');
        input.setAttribute('autocapitalize', 'off');
        input.setAttribute('spellcheck', 'false');
        input.setAttribute('enterkeyhint', 'done');
        input.setAttribute('aria-hidden', 'true');
        input.style.fontSize = '16px';
    };
    new MutationObserver((changes) => {
        for (const change of changes) {
            for (const added of change.addedNodes) {
                if (added.nodeName === 'INPUT')
                    fitKeyboard(added);
            }
        }
    }).observe(document.body, {childList: true});

    // A touch that the system takes over (a swipe to the home screen or the
    // app switcher) ends in pointercancel, which Qt's handler does not know:
    // it fails, and Qt keeps the touch point pressed, after which it takes
    // no tap and no text. Qt is given the touch's end instead, far outside
    // every control, so that nothing is pressed by it.
    window.addEventListener('pointercancel', (event) => {
        if (!event.isTrusted)
            return;
        event.stopImmediatePropagation();
        event.composedPath()[0].dispatchEvent(new PointerEvent('pointerup', {
            pointerId: event.pointerId, pointerType: event.pointerType, isPrimary: event.isPrimary,
            clientX: -100000, clientY: -100000, button: 0, buttons: 0,
            bubbles: true, cancelable: true, composed: true,
        }));
    }, true);

    // Where the browser says it is a Mac (every iPad does, also with a
    // keyboard cover), Qt takes the keys as macOS has them, and Option with
    // a letter gives a composed character ('∆' for J) where Alt elsewhere
    // gives the letter. Qt is given the letter, so that Option+J, D, H and
    // X press their buttons as Alt does elsewhere.
    if (navigator.platform.includes('Mac')) {
        for (const type of ['keydown', 'keyup']) {
            window.addEventListener(type, (event) => {
                const letter = /^Key([A-Z])$/.exec(event.code);
                if (!event.isTrusted || !event.altKey || event.ctrlKey || event.metaKey || !letter)
                    return;
                const key = event.shiftKey ? letter[1] : letter[1].toLowerCase();
                if (event.key === key)
                    return;
                event.stopImmediatePropagation();
                event.preventDefault();
                event.composedPath()[0].dispatchEvent(new KeyboardEvent(type, {
                    key, code: event.code, altKey: true, shiftKey: event.shiftKey, repeat: event.repeat,
                    bubbles: true, cancelable: true, composed: true,
                }));
            }, true);
        }
    }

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
        // A sentence for a screen reader, read when it is done speaking.
        announce(sentence) {
            speak(announcer, sentence);
        },
        // A box's text, read out at once.
        alert,
        // Whether the control that has the focus takes text: only then may
        // a touch screen's keyboard come up.
        takesText(takes) {
            wantsKeyboard = takes;
            askForKeyboard();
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

    // The loading note's line for a slow load appears by the style sheet;
    // a screen reader is told it too.
    setTimeout(() => {
        if (!running && !loading.hidden)
            alert(loading.querySelector('.slow p').textContent);
    }, 15000);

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
