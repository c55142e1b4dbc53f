// How far the load has come, in bytes of what the window waits for: the
// bar moves as they arrive, at most once a frame. The bar is not a live
// region: a screen reader reads it when asked, and is not flooded.
const progress = (() => {
    const loading = notes.loading;
    const bar = document.getElementById('progress');
    const barText = document.getElementById('progress-text');
    const megabytes = (bytes) => (bytes / 1e6).toFixed(1);
    let expected = 1;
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
    // The bar, for the bytes of every part that the window waits for.
    const start = (bytes) => {
        expected = bytes;
        showProgress();
        bar.parentElement.hidden = false;
        loading.classList.add('advancing');
        // The line for a slow load comes when no byte has come for a while,
        // and a screen reader is told it once.
        let toldSlow = false;
        const watch = setInterval(() => {
            if (bridge.running || loading.hidden) {
                clearInterval(watch);
            } else if (performance.now() - lastArrival > 15000) {
                loading.classList.add('stalled');
                if (!toldSlow)
                    notes.alert(loading.querySelector('.slow p').textContent);
                toldSlow = true;
            }
        }, 1000);
    };
    return { start, counted };
})();
