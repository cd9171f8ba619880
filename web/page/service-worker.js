// Keeps one whole version of the page for playing offline. Each build writes its version and file
// list below; a new version is fetched whole into a cache of its own while the old one serves, and
// takes over only when no tab runs the old one, so a page never mixes files of two versions.
'use strict';

var DELIVERY = "@DELIVERY@";
var CACHE = 'velmora-' + DELIVERY.version;
var FILES = Object.keys(DELIVERY.files);

// One file of this version: checked with the server (a copy the browser kept is used only when it
// is still the server's) and refused when its size is not this version's.
function keep(cache, file) {
  return fetch(new Request(file, {cache: 'no-cache'})).then(function (response) {
    if (!response.ok) throw new Error(file + ': ' + response.status);
    return response.arrayBuffer().then(function (bytes) {
      if (bytes.byteLength !== DELIVERY.files[file]) throw new Error(file + ' is not of version ' + DELIVERY.version);
      var type = response.headers.get('Content-Type') || 'application/octet-stream';
      return cache.put(file, new Response(bytes, {headers: {'Content-Type': type}}));
    });
  });
}

// A version is kept whole or not at all: a failed file fails the install, tried again next visit.
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) { return keep(cache, file); }));
  }).catch(function (error) {
    return caches.delete(CACHE).then(function () { throw error; });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('velmora-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's own files from this version's cache (the page's address whatever its flags); anything
// else (delivery.json, asked for afresh) and a file missing from the cache from the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var lookup = request.mode === 'navigate' ? new Request(new URL('index.html', self.registration.scope)) : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(lookup, {ignoreSearch: true}).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
