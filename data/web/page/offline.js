// The service worker, which keeps every file of the page for use offline
// once the page has loaded them: it then gets them from the browser's HTTP
// cache, not again from the network. A page served from elsewhere than a
// secure origin has no service worker, and still runs. How it went is
// marked on the page (data-offline: kept or failed); a failure also shows a
// line at the page's foot, below the window.
const offline = (() => {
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
    const keep = () => {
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
    return { keep };
})();
