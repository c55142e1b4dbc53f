// The faces: the first ones, which the window needs, before it is drawn;
// the whole faces once it is up, put beside the first ones, and the program
// told (src/platform/shipped_fonts.cpp).
const faces = (() => {
    const { loads, facesOf } = fetching;
    const first = (count) => facesOf(loads.fonts, count);
    // Into the program's file system, before it starts.
    const put = (module, firstFaces) => {
        module.FS.mkdir('/fonts');
        for (const [name, data] of firstFaces)
            module.FS.writeFile(`/fonts/${name}`, data);
    };
    // Marked on the page (data-faces: whole or failed).
    const later = (instance) => facesOf(loads.later, () => {}).then((whole) => {
        instance.FS.mkdir('/fonts/later');
        for (const [name, data] of whole)
            instance.FS.writeFile(`/fonts/later/${name}`, data);
        instance.havelHakimiLaterFaces();
        document.documentElement.dataset.faces = 'whole';
    }).catch((error) => {
        console.error('the whole faces did not load:', error);
        document.documentElement.dataset.faces = 'failed';
    });
    return { first, put, later };
})();
