// Keeps every file of the page, so that a page opened once opens again
// without the network. Every file but index.html and this one carries a
// hash of its content in its name: an index.html names only files of its
// own version, so the files of two versions are never mixed. A new version
// is kept whole before it replaces the old one.
'use strict';

const VERSION = '@version@';
// index.html and the hashed files, relative to this script; never a folder's
// address, which a host without a folder index refuses.
const FILES = @files@;
// The files that have a compressed copy beside them (NAME.gz): where the
// worker, like the page, can decompress gzip, the page asks for the copy
// (page.js), or for the plain file where the host sent that with brotli.
// Whichever of the two the page loaded is kept, and answers for both.
const PACKED = new Set(@packed@);
const UNPACKS = typeof DecompressionStream === 'function';
const WANTED = FILES.map((file) => (UNPACKS && PACKED.has(file) ? file + '.gz' : file));
const ADDRESS = (file) => new URL(file, self.location).href;
// The other of each pair, by address: the copy of a plain file, the plain
// file of a copy.
const OTHER = new Map([...PACKED].flatMap((file) => [[ADDRESS(file), ADDRESS(file + '.gz')],
                                                     [ADDRESS(file + '.gz'), ADDRESS(file)]]));
// The types of the files that have copies, for a copy decompressed here.
const TYPES = { wasm: 'application/wasm', ttf: 'font/ttf', js: 'text/javascript' };
// A name that carries its content's hash.
const HASHED = /\.[0-9a-f]{10}\.[a-z]+(\.gz)?$/;
// The folder the page stands in. A host may hold several copies, of several
// versions, in several folders: each keeps its own caches, named by its
// folder, and drops only its own older ones.
const FOLDER = new URL(self.registration.scope).pathname;
const PREFIX = `havel-hakimi:${FOLDER}:`;
const CACHE = PREFIX + VERSION;
const KEPT = new Set([...FILES.map(ADDRESS), ...WANTED.map(ADDRESS)]);
const PAGE = new URL('index.html', self.location).href;
// How long the page waits for the network before it opens the kept copy:
// a school network may hang rather than fail.
const NETWORK_WAIT_MS = 3000;
// A host's gzip or brotli answers carry Vary: Accept-Encoding; the kept
// answers are the same whatever the encoding was.
const MATCH = { cacheName: CACHE, ignoreVary: true };

// Tells the open pages how the keeping went (page.js marks and shows it).
async function tell(message) {
    for (const client of await self.clients.matchAll({ type: 'window', includeUncontrolled: true }))
        client.postMessage({ havelHakimiOffline: message });
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        try {
            const cache = await caches.open(CACHE);
            // The page has just loaded these files: every name but
            // index.html's carries its content's hash, so whatever an older
            // version kept, or the browser's HTTP cache holds, under such a
            // name is right, and is taken without asking the network again:
            // a new version fetches only what changed. index.html is asked
            // for anew. Each answer is put by hand rather than by addAll,
            // so that a refused file is named; the Cache API keeps an
            // answer whatever its Cache-Control says (no-store included).
            await Promise.all(WANTED.map(async (file, index) => {
                // The plain file in place of its copy, where the page or an
                // older version loaded that (from a host that sent it with
                // brotli).
                const plain = FILES[index];
                if (file !== plain) {
                    const older = await caches.match(ADDRESS(plain), { ignoreVary: true });
                    if (older) {
                        await cache.put(plain, older);
                        return;
                    }
                    try {
                        const loaded = await fetch(plain, { cache: 'only-if-cached', mode: 'same-origin' });
                        // Only as the page keeps it: whole, and sent with
                        // brotli (a plain file the page gave up on may lie
                        // in the cache cut short).
                        if (loaded.status === 200 && /\bbr\b/.test(loaded.headers.get('Content-Encoding') || '')) {
                            await cache.put(plain, loaded);
                            return;
                        }
                    } catch (error) {
                        // Not in the browser's cache: the copy.
                    }
                }
                const hashed = HASHED.test(file);
                const kept = hashed && await caches.match(ADDRESS(file), { ignoreVary: true });
                if (kept) {
                    await cache.put(file, kept);
                    return;
                }
                const response = await fetch(new Request(file, { cache: hashed ? 'force-cache' : 'no-cache' }));
                // A copy that the host does not have (deleted by hand, as
                // the licences' README lets one): the plain file, as the
                // page takes it.
                if (file !== plain && (response.status === 404 || response.status === 410)) {
                    const whole = await fetch(new Request(plain, { cache: 'force-cache' }));
                    if (!whole.ok)
                        throw new Error(`${plain}: the host answered ${whole.status}`);
                    await cache.put(plain, whole);
                    return;
                }
                if (!response.ok)
                    throw new Error(`${file}: the host answered ${response.status}`);
                await cache.put(file, response);
            }));
        } catch (error) {
            console.error('The page could not be kept for use offline:', error.message || error);
            await caches.delete(CACHE);
            await tell({ state: 'failed', reason: String(error.message || error) });
            // The worker is dropped, and the next visit tries again.
            throw error;
        }
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const key of await caches.keys()) {
            if (key.startsWith(PREFIX) && key !== CACHE)
                await caches.delete(key);
        }
        await self.clients.claim();
        await tell({ state: 'kept', version: VERSION });
    })());
});

// The page was taken off the host: so is its offline copy.
async function forget() {
    for (const key of await caches.keys()) {
        if (key.startsWith(PREFIX))
            await caches.delete(key);
    }
    await self.registration.unregister();
}

// The page itself comes from the network when it answers, so that a new
// version reaches the next visit; else from the cache. A redirect is passed
// to the browser, which follows it; a 404 or 410 is shown as the host sent
// it, and ends the offline copy.
async function openPage(request) {
    let response = null;
    try {
        response = await Promise.race([
            fetch(request, { cache: 'no-cache' }),
            new Promise((_, reject) => setTimeout(() => reject(new Error('timeout')), NETWORK_WAIT_MS)),
        ]);
    } catch (error) {
        // No network, or one that hangs: the kept page below.
    }
    if (response) {
        if (response.ok || response.type === 'opaqueredirect')
            return response;
        if (response.status === 404 || response.status === 410) {
            await forget();
            return response;
        }
    }
    // The host failed otherwise (a 5xx, a login page's 403): the kept page,
    // if there is one.
    return (await caches.match(PAGE, MATCH)) || response || fetch(request);
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET')
        return;
    const url = new URL(request.url);
    if (request.mode === 'navigate') {
        // Only the page's own address, and its index.html, whatever the
        // query; any other address in the folder (licenses/, …) is the
        // network's.
        if (url.origin === self.location.origin && (url.pathname === FOLDER || url.href.split(/[?#]/)[0] === PAGE))
            event.respondWith(openPage(request));
        else
            // Passed on by hand: left to the browser, a navigation that
            // found the worker stopped and the network refusing was seen
            // to hang in Chromium 156.
            event.respondWith(fetch(request));
        return;
    }
    if (KEPT.has(url.href)) {
        event.respondWith((async () => {
            const kept = await caches.match(request, MATCH);
            if (kept)
                return kept;
            // A copy asked for where the plain file was kept (or the other
            // way round): the page takes either, but for the rest of the
            // program when it is fetched at once (page.js), which takes only
            // the plain file, decompressed here.
            const other = OTHER.get(url.href);
            const copy = other && await caches.match(other, MATCH);
            if (copy && UNPACKS && other.endsWith('.gz') && !url.href.endsWith('.gz'))
                return new Response(copy.body.pipeThrough(new DecompressionStream('gzip')),
                                    { headers: { 'Content-Type': TYPES[url.pathname.split('.').pop()] } });
            return copy || fetch(request);
        })());
    }
});
