// After the program (emscripten's --post-js): keeps the site for use without network once it
// has been loaded.
if ('serviceWorker' in navigator && location.protocol !== 'file:' && !location.search.includes('nosw'))
    navigator.serviceWorker.register('sw.js').catch(() => {});
