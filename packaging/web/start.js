// After the program (emscripten's --post-js). The script loads without waiting for the page;
// the program starts once the page's body is there, which its window goes into.
if (document.readyState === 'loading') {
    addRunDependency('page');
    document.addEventListener('DOMContentLoaded', () => removeRunDependency('page'));
}
// Keeps the site for use without network once it has been loaded.
if ('serviceWorker' in navigator && location.protocol !== 'file:' && !location.search.includes('nosw'))
    navigator.serviceWorker.register('sw.js').catch(() => {});
