// The game's service worker: after one visit the game plays offline. scripts/web.sh writes the
// build's list of files in place of the marker below; every file but the page, this script and
// the manifest is named by its content, so a build is one set of files. Each build keeps its own
// cache, filled whole before it takes over: a new build replaces the old one at once and as a
// whole, on the visit after the one that found it (a page still open plays the old build on).
'use strict';
const BUILD = /*LINKLINGS_BUILD*/ { version: 'unbuilt', files: [] };
const CACHE = 'linklings-' + BUILD.version;
const PAGE = 'index.html';

self.addEventListener('install', (event) => {
  // Files named by their content never change, so the browser's own cache may answer for them;
  // the page and the manifest come fresh from the network.
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      cache.addAll(BUILD.files.map((file) => new Request(file, { cache: /\.[0-9a-f]{12}\./.test(file) ? 'default' : 'no-cache' })))
    )
  );
});

// A visit that finds this build waiting (found by the visit before) asks it to take over before
// its game has started, and loads again from it.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('linklings-') && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) => {
      // A visit to the game, with any address arguments, is the page of this build.
      const lookup = request.mode === 'navigate' ? cache.match(PAGE) : cache.match(request, { ignoreSearch: true });
      return lookup.then((cached) => cached || fetch(request));
    })
  );
});
