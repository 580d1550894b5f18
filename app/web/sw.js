// The game's service worker: it keeps one build of the bundle on the device, so that a
// second start comes from there and the game starts and plays with the network off.
// tools/web_bundle.mjs fills in the build's version and its files.
//
// A build is kept whole under a cache of its version: installing fetches every file of it
// before the worker takes over, and a new build's worker takes over only once no page of the
// old one is open, then drops the old cache. A page is never served a mix of two builds.
'use strict';
const VERSION = '__OUTPOST_VERSION__';
const FILES = __OUTPOST_FILES__;
const CACHE = `outpost-${VERSION}`;

self.addEventListener('install', (event) => {
  // the files come from the browser's own cache where the page has just fetched them
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((k) => k.startsWith('outpost-') && k !== CACHE).map((k) => caches.delete(k)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page: the network's when there is one (a new build shows at once), else this
    // build's, whatever the address asks of the game.
    event.respondWith(fetch(request).catch(() =>
      caches.open(CACHE).then((c) => c.match('outpost.html', { ignoreSearch: true }))
        .then((r) => r ?? Response.error())));
    return;
  }
  // A file of the bundle: this build's copy, else the network (a file of another build).
  event.respondWith(caches.open(CACHE).then((c) => c.match(request)).then((r) => r ?? fetch(request)));
});
