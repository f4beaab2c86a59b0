// After the program (emscripten's --post-js). The script is the last element of the page's body,
// which the window goes into; were it put before the body, the program would wait for it.
if (!document.body) {
    addRunDependency('page');
    document.addEventListener('DOMContentLoaded', () => removeRunDependency('page'));
}
// Keeps the site for use without network once it has been loaded; after the page's own load, so
// that the copy is not fetched beside what the window needs.
if ('serviceWorker' in navigator && location.protocol !== 'file:' && !location.search.includes('nosw'))
    addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
