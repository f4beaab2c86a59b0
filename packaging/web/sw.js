// Keeps one version of the site, so that it opens without network; nothing else is stored.
'use strict';
const CACHE = 'rechenblatt-@VERSION@';
const OFFLINE = 'Ohne Netzverbindung ist nur das Rechenblatt selbst verfügbar.';
// Every file of this version, with its digest.
const FILES = [
    @FILES@
];
// How long a file is waited for from the network before the kept copy answers: a school's
// network that hangs must not keep the window from opening.
const NETWORK_WAIT = 3000;

// This version's files, each fetched past the browser's HTTP cache (which may still hold the
// version before, deemed fresh for days) and checked against its digest: a copy to the server
// that is still under way, or any other version's file, fails the install, and the version
// before stays until the next open tries again.
self.addEventListener('install', event => {
    event.waitUntil(caches.open(CACHE)
        .then(cache => Promise.all(FILES.map(([url, integrity]) =>
            fetch(new Request(url, {cache: 'reload', integrity})).then(response => {
                if (!response.ok)
                    throw new Error(url + ': ' + response.status);
                return cache.put(url, response);
            }))))
        .then(() => self.skipWaiting(),
              error => caches.delete(CACHE).then(() => Promise.reject(error))));
});

// The new version replaces the copy of the one before. A page that is open stays as it is: it
// is never reloaded, and the next open shows the new version.
self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(keys => Promise.all(keys.filter(key => key !== CACHE).map(key => caches.delete(key))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin)
        return;
    event.respondWith(answer(event.request));
});

// What the copy holds of the request; a failed look-up holds nothing.
function kept(request) {
    return caches.open(CACHE)
        .then(cache => cache.match(request, {ignoreSearch: true}))
        .catch(() => undefined);
}

// The network first, revalidated past the HTTP cache, so that a version copied to the server
// is what opens; the kept copy where the network fails, answers with an error or takes longer
// than NETWORK_WAIT; where neither has it, the site says so itself, instead of the browser's
// error about a worker that failed.
function answer(request) {
    const abort = new AbortController();
    let timer;
    const network = fetch(new Request(request, {cache: 'no-cache', signal: abort.signal}))
        .then(response => response.ok || response.type === 'opaqueredirect' ? response :
            kept(request).then(copy => copy || response));
    const late = new Promise(resolve => { timer = setTimeout(resolve, NETWORK_WAIT); })
        .then(() => kept(request))
        .then(copy => {
            if (!copy)
                return network;
            abort.abort();
            return copy;
        });
    return Promise.race([network, late])
        .finally(() => clearTimeout(timer))
        .catch(() => kept(request))
        .then(copy => copy || new Response(OFFLINE, {
            status: 503,
            statusText: 'Service Unavailable',
            headers: {'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store'}
        }));
}
