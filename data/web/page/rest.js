// The rest of the program. The program comes in two parts (scripts/web_split.py): the first
// holds every function that the window runs in a pupil's first minute,
// the rest every other. The first part's calls into the rest go through
// the table, whose places for the rest hold placeholders until the rest
// joins it. The rest is fetched once the bytes of the window are in, and
// joined as soon as it is compiled. A call that reaches a placeholder
// before that fetches and compiles the rest then and there, on the main
// thread (a few hundred milliseconds, during which keys and taps wait
// in the browser's queue): the call then goes on as if the rest had
// always been there. A program that is whole (relinked by hand, as the
// licences' README tells) has no placeholders, and the rest is not
// fetched.
// Marked on the page: data-rest coming, here, failed, or none (whole).
const rest = (() => {
    const { loads, pause, RETRIES, bytesOf } = fetching;
    const entry = loads.rest || null;
    let first = null;       // the first part's exports, once it runs
    let table = null;
    let restModule = null;
    let restBytes = null;
    let joined = false;
    const root = document.documentElement;
    const join = (module) => {
        if (joined)
            return;
        new WebAssembly.Instance(module, { primary: first });
        // The table the rest's functions took their places in.
        const tables = WebAssembly.Module.imports(module).filter((i) => i.kind === 'table');
        if (tables.length === 1)
            table = first[tables[0].name];
        joined = true;
        root.dataset.rest = 'here';
        performance.mark('havel-hakimi-rest');
    };
    // The plain file, fetched synchronously: a synchronous request may not
    // ask for an ArrayBuffer, but takes the bytes as characters of a
    // user-defined charset, one a byte.
    const bytesNow = (file) => {
        for (let tries = 0; ; tries++) {
            const request = new XMLHttpRequest();
            let failure = null;
            try {
                request.open('GET', file, false);
                request.overrideMimeType('text/plain; charset=x-user-defined');
                request.send();
                if (request.status === 200) {
                    const text = request.responseText;
                    const bytes = new Uint8Array(text.length);
                    for (let i = 0; i < text.length; i++)
                        bytes[i] = text.charCodeAt(i) & 0xff;
                    return bytes;
                }
                failure = new Error(`${file}: the host answered ${request.status}`);
            } catch (error) {
                failure = error;
            }
            if (tries >= RETRIES)
                throw failure;
        }
    };
    // A rest that cannot be had (the network gone, or the host holding a
    // newer version only) ends the program: the page then says that it did
    // not load, with the button that starts it again.
    let missing = false;
    const joinNow = () => {
        if (joined)
            return;
        console.warn('the rest of the program was needed before it had come: fetched at once');
        try {
            restModule = restModule || new WebAssembly.Module(restBytes || bytesNow(entry.file));
            join(restModule);
        } catch (error) {
            missing = true;
            root.dataset.rest = 'failed';
            notes.show(notes.NOT_LOADED);
            throw error;
        }
    };
    const placeholders = new Proxy({}, {
        get: (target, index) => (...args) => {
            joinNow();
            return table.get(Number(index))(...args);
        },
    });
    let started = null;
    const startedPromise = new Promise((resolve) => { started = resolve; });
    // The first part, started with the placeholders for the rest: Qt's
    // loader calls this in Emscripten's place.
    const instantiate = (program) => async (imports, success) => {
        try {
            const module = await program;
            const split = entry && WebAssembly.Module.imports(module).some((i) => i.module === 'placeholder');
            if (split)
                imports.placeholder = placeholders;
            const instance = await WebAssembly.instantiate(module, imports);
            first = instance.exports;
            table = Object.values(first).find((value) => value instanceof WebAssembly.Table);
            root.dataset.rest = split ? 'coming' : 'none';
            started(split);
            success(instance, module);
        } catch (error) {
            console.error(error);
            notes.show(notes.NOT_LOADED);
        }
    };
    // Fetched once the window's own bytes are in (arrived), so that it
    // never takes the line from them.
    const behind = async (arrived) => {
        try {
            await arrived;
        } catch (error) {
            return;   // said by the load itself
        }
        if (!(await startedPromise))
            return;
        for (let round = 1; !joined; round++) {
            try {
                restBytes = restBytes || await bytesOf(entry, () => {});
                restModule = restModule || await WebAssembly.compile(restBytes);
                join(restModule);
            } catch (error) {
                console.error('the rest of the program did not load:', error);
                if (round >= 3) {
                    root.dataset.rest = 'failed';
                    return;
                }
                await pause(5000 * round);
            }
        }
    };
    return { instantiate, behind, get missing() { return missing; } };
})();
