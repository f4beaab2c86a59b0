// Before the program (emscripten's --pre-js). Where the program cannot start (a browser without
// WebAssembly, or one that refuses the page's policy for it), the page says so at once; where
// not even this script runs, its style shows the words after a while. Once the program runs,
// they are gone.
const startFailed = () => {
    const words = document.getElementById('start-failed');
    if (words)
        words.classList.add('shown');
};
Module.onAbort = startFailed;
Module.onRuntimeInitialized = () => {
    const words = document.getElementById('start-failed');
    if (words)
        words.remove();
};
// The WebAssembly module is part of the page, as a
// data block in base64, so that the window does not wait for a request of its own after the
// page's.
Module.instantiateWasm = (imports, receive) => {
    const text = document.getElementById('rechenblatt-module').textContent;
    let bytes;
    if (Uint8Array.fromBase64) {
        bytes = Uint8Array.fromBase64(text);
    } else {
        const binary = atob(text);
        bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
    }
    // Compiled and started at once, on the page's thread: the module is small, and the window
    // then waits for no task of the browser's after the page. An engine that compiles no module
    // on the page's thread (Chromium, past 8 MB) does it in the background.
    let instance;
    try {
        const module = new WebAssembly.Module(bytes);
        instance = new WebAssembly.Instance(module, imports);
        receive(instance, module);
    } catch (error) {
        if (instance || !(error instanceof RangeError)) {
            startFailed();
            throw error;
        }
        WebAssembly.instantiate(bytes, imports).then(result => receive(result.instance, result.module), abort);
        return {};
    }
    return instance.exports;
};
