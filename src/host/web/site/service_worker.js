// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps the site's files on the device, so that after one visit the page loads and runs
// without the network. The build writes the file list and the version, a digest of the files'
// content: a new build is a new cache, filled from the server itself (never from the browser's
// HTTP cache, which may still hold the old build's files), and the old one is dropped once the
// new one is in place.
//
// A new build takes over when no page of the old one is open, or when an open one says it has
// all it needs of its own build (the page has loaded its script and program): a page that is
// still loading keeps getting its files from its own build's cache, so its page, script and
// program always come from one build. A visitor who comes back after a deploy still gets the
// old build that once, while the new one is fetched, and the new build the time after.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "kvxapp-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(["./"].concat(FILES).map(function (file) {
      const request = new Request(file, { cache: "reload" });
      return fetch(request).then(function (response) {
        if (!response.ok) throw new Error(file + ": " + response.status);
        return cache.put(request, response);
      });
    }));
  }).catch(function (error) {
    // Half a build is no build: the next visit tries again from nothing.
    return caches.delete(CACHE).then(function () { throw error; });
  }));
});

self.addEventListener("message", function (event) {
  if (event.data === "take over") self.skipWaiting();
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
