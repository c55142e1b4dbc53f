// Keeps every file of the page, so that a page opened once opens again
// without the network. Every file but index.html and this one carries a
// hash of its content in its name: an index.html names only files of its
// own version, so the files of two versions are never mixed. A new version
// is kept whole before it replaces the old one.
'use strict';

const VERSION = '@version@';
const FILES = @files@;
const CACHE = 'havel-hakimi-' + VERSION;
// How long the page waits for the network before it opens the kept copy:
// a school network may hang rather than fail.
const NETWORK_WAIT_MS = 3000;

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        // The page has just loaded these files: every name but index.html's
        // carries its content's hash, so whatever the browser's HTTP cache
        // holds under such a name is right, and is taken without asking the
        // network again. index.html is asked for anew.
        await cache.addAll(FILES.map((file) => new Request(file, {
            cache: /\.[0-9a-f]{10}\.[a-z]+$/.test(file) ? 'force-cache' : 'no-cache',
        })));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const key of await caches.keys()) {
            if (key.startsWith('havel-hakimi-') && key !== CACHE)
                await caches.delete(key);
        }
        await self.clients.claim();
    })());
});

// The page itself comes from the network when it answers, so that a new
// version reaches the next visit; else from the cache. Everything else comes
// from the cache, and from the network only if missing. Nothing fetched here
// is added to the cache: only a whole version is.
async function openPage(request) {
    try {
        const response = await Promise.race([
            fetch(request, { cache: 'no-cache' }),
            new Promise((_, reject) => setTimeout(() => reject(new Error('timeout')), NETWORK_WAIT_MS)),
        ]);
        if (response.ok)
            return response;
    } catch (error) {
        // No network: the kept page below.
    }
    const kept = await caches.match('index.html', { cacheName: CACHE });
    return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
        return;
    if (request.mode === 'navigate') {
        event.respondWith(openPage(request));
        return;
    }
    event.respondWith((async () => (await caches.match(request, { cacheName: CACHE })) || fetch(request))());
});
