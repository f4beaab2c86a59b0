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
// Tab goes round the window's controls, as on the desktop, and never reaches the browser's own
// bar: at the first Tab the page says how a pupil with the keyboard alone gets there, below the
// window, once, and heard too.
addEventListener('keydown', function tellTheWayOut(e) {
    if (e.key !== 'Tab' && e.code !== 'Tab')
        return;
    removeEventListener('keydown', tellTheWayOut, true);
    const note = document.getElementById('way-out');
    if (note)
        note.textContent = 'Tab wechselt nur innerhalb des Rechenblatts. Zur Adressleiste des ' +
                           'Browsers: Strg+L oder F6, am Mac und iPad \u2318+L.';
}, true);
