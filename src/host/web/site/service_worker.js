// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps the site's files on the device, so that after one visit the page loads and runs
// without the network. The build writes the file list and the version, a digest of the files'
// content: a new build is a new cache, and the old one is dropped once the new one is in place.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "kvxapp-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(["./"].concat(FILES));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith("kvxapp-") && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The site's own files from the cache (the query is the machine's options, not another file);
// anything else from the network.
self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true });
  }).then(function (kept) {
    return kept || fetch(event.request);
  }));
});
