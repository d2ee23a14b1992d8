// Keeps every file of the site in one cache named after this build, so that a second visit and
// "Play again" load nothing but this file, and the game starts without a network. A new build
// brings a new list and a new name: it is cached whole, checked against the build's digests,
// and only then replaces the old cache, which is deleted.
'use strict';

// The game's version, then a name for this build's files: a player's browser shows which copy it
// keeps.
const VERSION = '@SITE_VERSION@';
const CACHE = 'corvellan-@GAME_VERSION@-' + VERSION;
// [file, SHA-256 of its bytes]
const FILES = @SITE_FILES@;

async function digest(buffer) {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const [file, sha256] of FILES) {
      // Asked of the server, past the browser's own cache, which may hold an older build's file;
      // an unchanged file costs a 304.
      const response = await fetch(new Request(file, { cache: 'no-cache' }));
      if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
      const body = await response.clone().arrayBuffer();
      if ((await digest(body)) !== sha256) throw new Error(`${file} is not this build's`);
      await cache.put(file, response);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('corvellan-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let file = url.pathname.slice(scope.pathname.length);
  if (file === '') file = 'index.html';
  if (!FILES.some(([name]) => name === file)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(file)) || fetch(request);
  })());
});
