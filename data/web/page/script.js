// The program's script (Emscripten's, 0.24 MB, which a host that compresses
// nothing sends whole): fetched as its gzip copy, decompressed and run from
// the page's own copy (a blob: address) where the host's content security
// policy lets the page do that; else, and where the browser cannot
// decompress, or the service worker already has every file, the plain file
// by a script element, as the host or the worker sends it. The policy is
// read from the page's own headers, asked for again (HEAD): trying a blob:
// script under a policy that forbids it would be a violation.
const script = (() => {
    const { loads, sizeOf, bytesOf } = fetching;
    const entry = loads.script;
    const run = (source) => new Promise((resolve, reject) => {
        const element = document.createElement('script');
        element.src = source;
        element.onload = resolve;
        element.onerror = () => reject(new Error(`${entry.file}: did not run`));
        document.body.append(element);
    });
    // Whether a policy of the host lets a script element run from blob:
    // (the directive that governs script elements names it, or none does).
    const blobsRun = async () => {
        try {
            const response = await fetch(location.href.split('#')[0], { method: 'HEAD', cache: 'no-store' });
            const policies = (response.headers.get('Content-Security-Policy') || '').split(',');
            return policies.every((policy) => {
                const directives = policy.split(';').map((d) => d.trim().toLowerCase().split(/\s+/));
                for (const name of ['script-src-elem', 'script-src', 'default-src']) {
                    const directive = directives.find((d) => d[0] === name);
                    if (directive)
                        return directive.includes('blob:');
                }
                return true;
            });
        } catch (error) {
            return false;
        }
    };
    const copied = Boolean(entry && entry.packed && sizeOf(entry) === entry.packed);
    const kept = Boolean(navigator.serviceWorker && navigator.serviceWorker.controller);
    // What the bar counts for it.
    const size = entry ? (copied && !kept ? entry.packed : entry.size) : 0;
    const load = async (count) => {
        if (!entry || typeof globalThis.havel_hakimi_entry === 'function')
            return;
        if (copied && !kept && await blobsRun()) {
            let address = null;
            try {
                const bytes = await bytesOf(entry, count);
                address = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
                await run(address);
                return;
            } catch (error) {
                console.warn('the copy of the program\'s script did not run; the plain file is asked for', error);
            } finally {
                if (address)
                    URL.revokeObjectURL(address);
            }
        }
        await run(entry.file);
        count(entry.size);
    };
    return { size, load };
})();
