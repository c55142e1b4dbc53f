// The start: the checks, the bar, the first part of the program and the
// first faces, then the window; behind it the rest of the program and the
// whole faces, and then the keeping for use offline.
(() => {
    if (!checks.passed())
        return;
    const { loads, sizeOf } = fetching;
    progress.start(sizeOf(loads.program) + Object.values(loads.fonts).reduce((sum, e) => sum + sizeOf(e), 0) +
                   script.size);
    // The program's script, beside the program: one that did not run is
    // said at once.
    const programScript = script.load(progress.counted).then(() => checks.loaded(true), (error) => {
        console.error(error);
        return checks.loaded(true);
    });

    // The program is compiled as it arrives; its last byte in is marked,
    // for the rest of the program.
    let programIn = null;
    const programArrived = new Promise((resolve) => { programIn = resolve; });
    const program = (async () => {
        const bytes = (await fetching.programBytes(progress.counted))
            .pipeThrough(new TransformStream({ flush: () => programIn() }));
        const response = new Response(bytes, { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
                                            : WebAssembly.compile(await response.arrayBuffer());
    })();
    const firstFaces = faces.first(progress.counted);
    const restLoaded = rest.behind(Promise.all([program, firstFaces, programArrived]));

    // Once the window is up and the rest of the program has come, which a
    // call may need (the whole faces beside it would halve its share of
    // the line): the whole faces, then the page kept for use offline, its
    // files taken from the browser's cache.
    let instance = null;
    bridge.afterWindow(() => {
        restLoaded.finally(() => faces.later(instance)).finally(offline.keep);
    });

    Promise.all([program, firstFaces, programScript]).then(([, first, ran]) => ran && qtLoad({
        qt: {
            containerElements: [notes.screen],
            entryFunction: globalThis.havel_hakimi_entry,
            onExit(exit) {
                if (exit.crashed)
                    notes.show(rest.missing ? notes.NOT_LOADED : 'プログラムが異常終了しました。');
                else
                    globalThis.havelHakimiPage.ended();
            },
        },
        preRun: [(module) => {
            instance = module;
            faces.put(module, first);
        }],
        instantiateWasm: rest.instantiate(program),
    })).catch((error) => {
        console.error(error);
        if (!bridge.running)
            notes.show(notes.NOT_LOADED);
    });
})();
