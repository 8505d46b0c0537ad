// Keeps the game's files for a start without the network. The build writes its version here, so
// a new build installs a new cache and the old one goes when it takes over.
var VERSION = '/*INK_VERSION*/';
var CACHE = 'inkconvoy-' + VERSION;
var FILES = ['./', 'index.html', 'inkconvoy.js', 'inkconvoy.wasm', 'inkconvoy.data', 'manifest.webmanifest',
             'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Revalidated against the server: the copies are this build's.
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('inkconvoy-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// This build's copy first: a start without waiting for the network. A changed sw.js brings the
// next build.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) { return hit || fetch(request); });
  }));
});
