// Whether this browser can run the program; where it cannot, the page says
// why in words.
const checks = (() => {
    // The program is built with WebAssembly's own exceptions: a module that
    // catches one tells whether the browser has them.
    const EXCEPTIONS = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                       10, 8, 1, 6, 0, 6, 64, 25, 11, 11]);
    // A script that did not load (refused by the host, a filter or a
    // content policy) is said at once; a slow load is said by the loading
    // note itself after a while (index.html). The program's script comes
    // after the others (script.js): entry, once it has.
    const loaded = (entry) => {
        if (typeof qtLoad !== 'function' || (entry && typeof globalThis.havel_hakimi_entry !== 'function')) {
            console.error('the program did not load:', typeof qtLoad, typeof globalThis.havel_hakimi_entry);
            notes.show(notes.NOT_LOADED);
            return false;
        }
        return true;
    };
    // Before the program's script has come.
    const passed = () => {
        // A page opened from a file cannot fetch its program: browsers refuse.
        if (location.protocol === 'file:') {
            notes.show('このページはファイルから直接開けません。Web サーバーに置いて開いてください' +
                       '（試すだけなら scripts/web.sh --serve）。');
            return false;
        }
        if (typeof WebAssembly !== 'object') {
            notes.show('このブラウザは WebAssembly に対応していないため、プログラムを動かせません。');
            return false;
        }
        if (!loaded(false))
            return false;
        if (!WebAssembly.validate(EXCEPTIONS)) {
            notes.show(notes.TOO_OLD);
            return false;
        }
        return true;
    };
    return { passed, loaded };
})();
