// Starts the program in the page and stands in for what a desktop gives it:
// a place to say that it has ended or could not start, a live region for a
// screen reader, and the service worker that keeps every file for use
// offline. It loads the program and its faces itself, compressed where the
// browser can decompress them, with a bar that shows how far the load has
// come, and loads the rest of the faces once the window is up. The program
// calls globalThis.havelHakimiPage (see src/platform/web_page.cpp).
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
    // What the page loads (scripts/web_page.py): the program, and the faces
    // by the names the program asks for, first those the window needs and
    // then, once it is up, the whole faces; each with its size and the size
    // of its compressed copy (NAME.gz).
    const loads = JSON.parse(script.dataset.loads);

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
    const TOO_OLD = 'このブラウザは古いため、プログラムを動かせません。ブラウザを新しくしてください' +
                    '（Chrome・Edge 95、Firefox 100、Safari 15.2 以降。iPad は iPadOS 15.2 以降）。';

    // Every file of the page is kept for use offline, once the page has
    // loaded them: the service worker then gets them from the browser's
    // HTTP cache, not again from the network. A page served from elsewhere
    // than a secure origin has no service worker, and still runs.
    // How it went is marked on the page (data-offline: kept or failed); a
    // failure also shows a line at the page's foot, below the window.
    const offline = (state) => {
        document.documentElement.dataset.offline = state;
        document.getElementById('offline-failed').hidden = state !== 'failed';
        if (state === 'kept')
            keepPersistently();
    };
    // Asks the browser to spare the kept copy when it clears storage
    // (Safari after seven days without a visit) only where asking puts no
    // question to the pupil: where the browser already grants it, or once
    // the page is installed, where Chrome and Safari decide by themselves.
    // Firefox would otherwise ask ("Allow … to store data in persistent
    // storage?"), and its question takes the keyboard from the page. A copy
    // the browser clears is made again at the next visit.
    const keepPersistently = () => {
        const storage = navigator.storage;
        if (!storage || !storage.persist)
            return;
        const installed = matchMedia('(display-mode: standalone)').matches || navigator.standalone === true;
        const asked = navigator.permissions && navigator.permissions.query
            ? navigator.permissions.query({ name: 'persistent-storage' }).then((status) => status.state, () => '')
            : Promise.resolve('');
        asked.then((state) => {
            document.documentElement.dataset.persistent = state || 'unknown';
            if (state === 'granted' || installed)
                storage.persist().catch(() => {});
        });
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
        input.style.fontSize = '16px';
    };
    // For screen readers: Qt's input element has the page's focus while a
    // control that takes text has Qt's, and Qt names it as that control; a
    // listing takes its text through Qt's text area instead, which keeps its
    // lines. Both stand with the window in the page's landmark, where a
    // screen reader looks for the page's content.
    const landmark = document.querySelector('main');
    new MutationObserver((changes) => {
        for (const change of changes) {
            for (const added of change.addedNodes) {
                if (added.nodeName === 'INPUT')
                    fitKeyboard(added);
                else if (added.nodeName === 'TEXTAREA')
                    added.setAttribute('spellcheck', 'false');
                else
                    continue;
                landmark.append(added);
            }
        }
    }).observe(document.body, {childList: true});

    // Firefox with Orca 43.1: back on the page's tab, Orca at times leaves
    // focus mode on the text box that Firefox has given the focus again, and
    // takes the digits typed as its own keys. Once Orca has taken up the
    // window, Qt's input element is given the focus anew, and Orca hears of
    // it (docs/qt-workarounds.md).
    if (/\bFirefox\//.test(navigator.userAgent)) {
        let left = false;
        window.addEventListener('blur', (event) => {
            if (event.target === window)
                left = true;
        });
        window.addEventListener('focus', (event) => {
            if (event.target !== window || !left)
                return;
            left = false;
            setTimeout(() => {
                const input = textInput;
                if (!input || document.activeElement !== input)
                    return;
                input.blur();
                setTimeout(() => input.focus({ preventScroll: true }), 50);
            }, 600);
        });
    }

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
    // Set once the load has begun: what follows the window.
    let loadLater = keepForOffline;
    globalThis.havelHakimiPage = {
        // The window is up and has the keyboard.
        ready() {
            running = true;
            loading.hidden = true;
            performance.mark('havel-hakimi-ready');
            loadLater();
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

    // The program is built with WebAssembly's own exceptions: a module that
    // catches one tells whether the browser has them.
    const EXCEPTIONS = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                       10, 8, 1, 6, 0, 6, 64, 25, 11, 11]);
    if (!WebAssembly.validate(EXCEPTIONS)) {
        showNote(TOO_OLD);
        return;
    }

    // ---- The load ------------------------------------------------------
    // A browser that can decompress gzip gets the compressed copies, which
    // a host then sends as they are (a host that compresses nothing sends
    // little); another gets the plain files, as the host sends them.
    const unpacks = typeof DecompressionStream === 'function';
    const source = (entry) => (unpacks && entry.packed ? entry.file + '.gz' : entry.file);
    const sizeOf = (entry) => (unpacks && entry.packed ? entry.packed : entry.size);

    // How far the load has come, in bytes of what the window waits for: the
    // bar moves as they arrive, at most once a frame. The bar is not a live
    // region: a screen reader reads it when asked, and is not flooded.
    const bar = document.getElementById('progress');
    const barText = document.getElementById('progress-text');
    const expected = sizeOf(loads.program) + Object.values(loads.fonts).reduce((sum, e) => sum + sizeOf(e), 0);
    const megabytes = (bytes) => (bytes / 1e6).toFixed(1);
    let arrived = 0;
    let lastArrival = performance.now();
    let shown = false;
    const showProgress = () => {
        shown = false;
        // A host's own encoding of a file may make it larger than its copy.
        const part = Math.min(arrived, expected);
        bar.value = Math.floor((100 * part) / expected);
        barText.textContent = `${megabytes(expected)} MB 中 ${megabytes(part)} MB`;
    };
    const counted = (bytes) => {
        arrived += bytes;
        lastArrival = performance.now();
        loading.classList.remove('stalled');
        if (!shown) {
            shown = true;
            requestAnimationFrame(showProgress);
        }
    };
    showProgress();
    bar.parentElement.hidden = false;
    loading.classList.add('advancing');
    // The line for a slow load comes when no byte has come for a while, and
    // a screen reader is told it once.
    let toldSlow = false;
    const watch = setInterval(() => {
        if (running || loading.hidden) {
            clearInterval(watch);
        } else if (performance.now() - lastArrival > 15000) {
            loading.classList.add('stalled');
            if (!toldSlow)
                alert(loading.querySelector('.slow p').textContent);
            toldSlow = true;
        }
    }, 1000);

    // A host's refusal of a file (4xx): not asked again.
    class Refused extends Error {}
    const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    const RETRIES = 2;
    // A connection that brings nothing for this long is taken for broken: a
    // school's network may hang rather than fail.
    const STALLED_MS = 20000;
    // An answer in the place of the file: a refusal (4xx) is final, a busy
    // or failing host (5xx) is asked again as a broken connection is.
    const answered = (file, response) => {
        const message = `${file}: the host answered ${response.status}`;
        return response.status >= 500 ? new Error(message) : new Refused(message);
    };
    // The bytes of files[0] as a stream, as the host sends them. A
    // connection that breaks, stalls or is answered 5xx (before the answer
    // or in the middle of it) is opened again from where it broke, up to
    // RETRIES times: a host that ignores the range sends the whole file
    // again, whose first bytes are skipped (every file's name carries its
    // content's hash, so they are the same bytes). An answer that the host
    // encoded itself is asked for whole, its first bytes skipped, since a
    // range would count in the encoded bytes. A file the host does not have
    // (404, 410) gives way to the next of files: a copy to its plain file.
    // An answer already begun, first, is read before any other; giving up
    // on it is firstAbandon's.
    const fetched = (files, count, first = null, firstAbandon = null) => {
        let file = files[0];
        let reader = first ? first.body.getReader() : null;
        let encoded = first && (first.headers.get('Content-Encoding') || 'identity') !== 'identity';
        let abandon = firstAbandon;
        let timer = 0;
        const awaitBytes = () => {
            clearTimeout(timer);
            if (abandon)
                timer = setTimeout(() => abandon.abort(), STALLED_MS);
        };
        let received = 0;
        let skip = 0;
        let tries = 0;
        const open = async () => {
            abandon = new AbortController();
            awaitBytes();
            const ranged = received > 0 && !encoded;
            const response = await fetch(file, { signal: abandon.signal, headers: ranged ? { Range: `bytes=${received}-` } : {} });
            if (!response.ok) {
                const next = files.indexOf(file) + 1;
                if ((response.status === 404 || response.status === 410) && received === 0 && next < files.length) {
                    file = files[next];
                    return open();
                }
                throw answered(file, response);
            }
            encoded = (response.headers.get('Content-Encoding') || 'identity') !== 'identity';
            const from = /^bytes (\d+)-/.exec(response.headers.get('Content-Range') || '');
            skip = response.status === 206 && from ? received - Number(from[1]) : received;
            if (skip < 0)
                throw new Refused(`${file}: the host sent bytes from ${from[1]}, not ${received}`);
            reader = response.body.getReader();
        };
        return new ReadableStream({
            async pull(controller) {
                for (;;) {
                    try {
                        if (!reader)
                            await open();
                        awaitBytes();
                        const { done, value } = await reader.read();
                        if (done) {
                            clearTimeout(timer);
                            controller.close();
                            return;
                        }
                        const chunk = skip ? value.subarray(Math.min(skip, value.length)) : value;
                        skip -= value.length - chunk.length;
                        if (chunk.length === 0)
                            continue;
                        received += chunk.length;
                        count(chunk.length);
                        controller.enqueue(chunk);
                        return;
                    } catch (error) {
                        reader = null;
                        clearTimeout(timer);
                        if (error instanceof Refused || ++tries > RETRIES) {
                            controller.error(error);
                            return;
                        }
                        console.warn(`${file}: the connection broke at byte ${received}; asked again`, error);
                        await pause(500 * tries);
                    }
                }
            },
        });
    };
    // The file's own bytes: a compressed copy is decompressed here, unless
    // the host's own encoding of it already was by the browser (its first
    // bytes tell: gzip begins 1f 8b, a program and a face never do).
    const decoded = async (stream) => {
        const reader = stream.getReader();
        const start = [];
        let length = 0;
        while (length < 2) {
            const { done, value } = await reader.read();
            if (done)
                break;
            start.push(value);
            length += value.length;
        }
        const rest = new ReadableStream({
            start(controller) {
                start.forEach((chunk) => controller.enqueue(chunk));
            },
            async pull(controller) {
                const { done, value } = await reader.read();
                if (done)
                    controller.close();
                else
                    controller.enqueue(value);
            },
            cancel(reason) {
                return reader.cancel(reason);
            },
        });
        const first = start[0] || new Uint8Array(0);
        const second = first.length > 1 ? first[1] : start[1] && start[1][0];
        return first[0] === 0x1f && second === 0x8b ? rest.pipeThrough(new DecompressionStream('gzip')) : rest;
    };
    // The copy, or the plain file where the copy is missing (a file put in
    // its place by hand, as the licences' README tells).
    const load = async (entry, count) => decoded(fetched([...new Set([source(entry), entry.file])], count));
    const bytesOf = async (entry, count) => new Uint8Array(await new Response(await load(entry, count)).arrayBuffer());
    const facesOf = (faces, count) =>
        Promise.all(Object.entries(faces).map(async ([name, entry]) => [name, await bytesOf(entry, count)]));

    // The program, as a stream of its own bytes. A host that compresses it
    // with brotli sends it smaller than its gzip copy (2.2 MB against 2.4 at
    // nginx's level 6): on a first visit the plain file is asked for, and
    // given up for the copy as soon as the host's answer begins otherwise,
    // what has crossed the line within a round trip later. (A range of its
    // first byte would tell without that, but a browser asks for a range
    // uncompressed.) A later visit asks for the copy, which the service
    // worker answers with whichever of the two it kept. The bar counts the
    // plain file's bytes in its copy's measure.
    const programBytes = async () => {
        const entry = loads.program;
        const kept = navigator.serviceWorker && navigator.serviceWorker.controller;
        if (unpacks && entry.packed && !kept) {
            const abandon = new AbortController();
            try {
                const stalled = setTimeout(() => abandon.abort(), STALLED_MS);
                const response = await fetch(entry.file, { signal: abandon.signal });
                clearTimeout(stalled);
                if (response.ok && /\bbr\b/.test(response.headers.get('Content-Encoding') || ''))
                    return fetched([entry.file], (bytes) => counted((bytes * entry.packed) / entry.size), response, abandon);
                abandon.abort();
            } catch (error) {
                // The copy, below.
            }
        }
        return load(entry, counted);
    };
    // The program is compiled as it arrives.
    const program = (async () => {
        const response = new Response(await programBytes(), { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
                                            : WebAssembly.compile(await response.arrayBuffer());
    })();
    const faces = facesOf(loads.fonts, counted);

    // The rest of the faces, once the window is up: put beside the first
    // ones, and the program told (src/platform/shipped_fonts.cpp). Marked
    // on the page (data-faces: whole or failed). Then the page is kept for
    // use offline, its files taken from the browser's cache.
    let instance = null;
    loadLater = () => {
        facesOf(loads.later, () => {}).then((whole) => {
            instance.FS.mkdir('/fonts/later');
            for (const [name, data] of whole)
                instance.FS.writeFile(`/fonts/later/${name}`, data);
            instance.havelHakimiLaterFaces();
            document.documentElement.dataset.faces = 'whole';
        }).catch((error) => {
            console.error('the whole faces did not load:', error);
            document.documentElement.dataset.faces = 'failed';
        }).finally(keepForOffline);
    };

    Promise.all([program, faces]).then(([module, first]) => qtLoad({
        qt: {
            containerElements: [screen],
            entryFunction: globalThis.havel_hakimi_entry,
            module: Promise.resolve(module),
            onExit(exit) {
                if (exit.crashed)
                    showNote('プログラムが異常終了しました。');
                else
                    globalThis.havelHakimiPage.ended();
            },
        },
        preRun: [(module) => {
            instance = module;
            module.FS.mkdir('/fonts');
            for (const [name, data] of first)
                module.FS.writeFile(`/fonts/${name}`, data);
        }],
    })).catch((error) => {
        console.error(error);
        if (!running)
            showNote(NOT_LOADED);
    });
})();
