// Keeps every file of the site, so that it opens without network; nothing else is stored.
'use strict';
const CACHE = 'rechenblatt-@VERSION@';
const OFFLINE = 'Ohne Netzverbindung ist nur das Rechenblatt selbst verfügbar.';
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
    // The kept copy first; the network only for what is not kept. Where neither answers, the
    // site says so itself, instead of the browser's error about a worker that failed.
    event.respondWith(caches.open(CACHE)
        .then(cache => cache.match(event.request, {ignoreSearch: true}))
        .catch(() => undefined)
        .then(kept => kept || fetch(event.request))
        .catch(() => new Response(OFFLINE, {
            status: 503,
            statusText: 'Service Unavailable',
            headers: {'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store'}
        })));
});
