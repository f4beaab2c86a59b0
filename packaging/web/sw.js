// Keeps every file of the site, so that it opens without network; nothing else is stored.
'use strict';
const CACHE = 'rechenblatt-@VERSION@';
const FILES = [
    './',
    @FILES@
];

self.addEventListener('install', event => {
    event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    // A new site replaces the copy of the old one.
    event.waitUntil(caches.keys()
        .then(keys => Promise.all(keys.filter(key => key !== CACHE).map(key => caches.delete(key))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin)
        return;
    // The kept copy first; the network only for what is not kept.
    event.respondWith(caches.open(CACHE)
        .then(cache => cache.match(event.request, {ignoreSearch: true}))
        .then(kept => kept || fetch(event.request)));
});
