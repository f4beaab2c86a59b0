// The site's service worker under node, with the browser's caches and network played by the
// test: what each page request is answered with, where the copy or the network fail.
// Usage: node worker_test.js SITE_DIR/sw.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const test = require('node:test');

const source = fs.readFileSync(process.argv[2], 'utf8');
const ORIGIN = 'http://127.0.0.1:8000';

// The worker made anew for each case: its caches, its network, and its wait for the network,
// which fires at once here (the network of a case that is "late" answers after it).
function worker({cache, network}) {
    const handlers = {};
    const self = {addEventListener: (type, handler) => { handlers[type] = handler; }};
    const caches = {
        open: () => cache === 'broken' ? Promise.reject(new Error('the storage failed'))
                                       : Promise.resolve({match: () => Promise.resolve(cache)}),
    };
    const fetch = () => network();
    const setTimeout = callback => global.setTimeout(callback, 5);
    new Function('self', 'caches', 'fetch', 'setTimeout', 'location', source)(
        self, caches, fetch, setTimeout, {origin: ORIGIN});
    return request => new Promise((resolve, reject) => handlers.fetch({
        request: new Request(ORIGIN + request),
        respondWith: answer => Promise.resolve(answer).then(resolve, reject),
    }));
}

const later = (response, ms) => () => new Promise(resolve => global.setTimeout(() => resolve(response), ms));
const page = text => new Response(text, {status: 200});

test('the network answers first', async () => {
    const answer = await worker({cache: page('kept'), network: later(page('new'), 0)})('/');
    assert.strictEqual(await answer.text(), 'new');
});

test('the kept copy answers where the network fails', async () => {
    const answer = await worker({cache: page('kept'), network: () => Promise.reject(new TypeError('offline'))})('/');
    assert.strictEqual(await answer.text(), 'kept');
});

test('the kept copy answers where the network is late', async () => {
    const answer = await worker({cache: page('kept'), network: later(page('new'), 200)})('/');
    assert.strictEqual(await answer.text(), 'kept');
});

test('a failed look-up in the copy leaves the network its answer', async () => {
    const late = await worker({cache: 'broken', network: later(page('new'), 50)})('/');
    assert.strictEqual(late.status, 200);
    assert.strictEqual(await late.text(), 'new');
    const missing = await worker({cache: 'broken', network: later(new Response('', {status: 404}), 0)})('/x');
    assert.strictEqual(missing.status, 404);
});

test('neither has it: the site says so itself', async () => {
    const answer = await worker({cache: undefined, network: () => Promise.reject(new TypeError('offline'))})('/');
    assert.strictEqual(answer.status, 503);
    assert.match(await answer.text(), /Ohne Netzverbindung/);
});
