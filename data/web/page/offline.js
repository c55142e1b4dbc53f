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
