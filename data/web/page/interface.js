// The page's interface to the program, which calls globalThis.havelHakimiPage
// (src/platform/web_page.cpp).
const bridge = (() => {
    let running = false;
    // What follows the window, once the load has begun (start.js); before
    // that, only the keeping for use offline.
    let after = offline.keep;
    globalThis.havelHakimiPage = {
        // The window is up and has the keyboard.
        ready() {
            running = true;
            notes.loading.hidden = true;
            performance.mark('havel-hakimi-ready');
            after();
        },
        // The window was closed: 終了, or its close box.
        ended() {
            running = false;
            notes.show('プログラムを終了しました。');
        },
        // A sentence for a screen reader, read when it is done speaking.
        announce: notes.announce,
        // A box's text, read out at once.
        alert: notes.alert,
        takesText: input.takesText,
        get running() { return running; },
    };
    return {
        get running() { return running; },
        afterWindow(then) { after = then; },
    };
})();
