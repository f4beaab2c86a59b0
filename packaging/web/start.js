// Keeps the site for use without network once it has been loaded.
'use strict';
if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(() => {});
