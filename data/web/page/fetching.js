// Resumable fetching and decoding: the files of the page that it loads
// itself, compressed where the browser can decompress them, asked for again
// from where a broken connection left off.
const fetching = (() => {
    // What the page loads (scripts/web_page.py): the program (in two
    // parts: the first, and the rest behind the window), and the faces by
    // the names the program asks for, first those the window needs and then,
    // once it is up, the whole faces; each with its size and the size of
    // its compressed copy (NAME.gz).
    const loads = JSON.parse(document.currentScript.dataset.loads);
    // A browser that can decompress gzip gets the compressed copies, which
    // a host then sends as they are (a host that compresses nothing sends
    // little); another gets the plain files, as the host sends them.
    const unpacks = typeof DecompressionStream === 'function';
    const source = (entry) => (unpacks && entry.packed ? entry.file + '.gz' : entry.file);
    const sizeOf = (entry) => (unpacks && entry.packed ? entry.packed : entry.size);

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
    // content's hash, so they are the same bytes). So is an answer that the
    // host compressed as it sent it (nginx's gzip or brotli on the plain
    // program, or again on a copy), whose decoded bytes are the file's own:
    // a browser asks for a range unencoded (Accept-Encoding: identity), and
    // a host that encodes anyway answers the whole file (200). A range
    // answered encoded (206 with Content-Encoding) is asked for whole again.
    // But a copy that the host labels with Content-Encoding: gzip, which the
    // browser then decodes into the plain file (its first bytes do not
    // begin a gzip copy), counts in other bytes than its ranges: it is asked
    // for whole, its first bytes skipped. A file the host does not have
    // (404, 410) gives way to the next of files: a copy to its plain file.
    // An answer already begun, first, is read before any other; giving up
    // on it is firstAbandon's.
    const fetched = (files, count, first = null, firstAbandon = null) => {
        let file = files[0];
        let reader = first ? first.body.getReader() : null;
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
        let ranges = true;
        // Whether a decoded answer's first chunk is of the file's own bytes.
        let ownBytes = null;
        const open = async () => {
            abandon = new AbortController();
            awaitBytes();
            const ranged = received > 0 && ranges;
            const response = await fetch(file, { signal: abandon.signal, headers: ranged ? { Range: `bytes=${received}-` } : {} });
            if (!response.ok) {
                const next = files.indexOf(file) + 1;
                if ((response.status === 404 || response.status === 410) && received === 0 && next < files.length) {
                    file = files[next];
                    return open();
                }
                throw answered(file, response);
            }
            const encoded = (response.headers.get('Content-Encoding') || 'identity') !== 'identity';
            ownBytes = null;
            if (encoded && file.endsWith('.gz'))
                ownBytes = (chunk) => chunk[0] === 0x1f && chunk[1] === 0x8b;
            if (response.status === 206 && encoded) {
                ranges = false;
                response.body.cancel();
                throw new Error(`${file}: the host encoded a range`);
            }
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
                        if (ownBytes && value.length >= 2) {
                            if (!ownBytes(value))
                                ranges = false;
                            ownBytes = null;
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

    // The program's first part, as a stream of its own bytes. A host that
    // compresses it with brotli sends it smaller than its gzip copy (1.3 MB
    // against 1.4 at nginx's level 6): on a first visit the plain file is asked for, and
    // given up for the copy as soon as the host's answer begins otherwise,
    // what has crossed the line within a round trip later. (A range of its
    // first byte would tell without that, but a browser asks for a range
    // uncompressed.) A later visit asks for the copy, which the service
    // worker answers with whichever of the two it kept. The bar counts the
    // plain file's bytes in its copy's measure.
    const programBytes = async (count) => {
        const entry = loads.program;
        const kept = navigator.serviceWorker && navigator.serviceWorker.controller;
        if (unpacks && entry.packed && !kept) {
            const abandon = new AbortController();
            try {
                const stalled = setTimeout(() => abandon.abort(), STALLED_MS);
                const response = await fetch(entry.file, { signal: abandon.signal });
                clearTimeout(stalled);
                if (response.ok && /\bbr\b/.test(response.headers.get('Content-Encoding') || ''))
                    return fetched([entry.file], (bytes) => count((bytes * entry.packed) / entry.size), response, abandon);
                abandon.abort();
            } catch (error) {
                // The copy, below.
            }
        }
        return load(entry, count);
    };
    return { loads, sizeOf, pause, RETRIES, bytesOf, facesOf, programBytes };
})();
