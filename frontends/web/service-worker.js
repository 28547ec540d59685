// The site offline: on a reader's first visit this worker keeps every file of the site in a cache
// of their version, and from then on answers for them from there, with or without a network. A
// changed file makes a new version (the build writes kVersion and kFiles above from the files'
// contents), so the browser installs the new worker, which fetches the new files, checks each
// against its hash, and drops the old version's cache. (Strict mode: the build's first line.)
const kCache = 'velk-' + kVersion;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// All or nothing: a file that is not what this version says (the site changed while it came in)
// fails the install, and the next visit tries again.
async function keepAll() {
  const cache = await caches.open(kCache);
  await Promise.all(Object.entries(kFiles).map(async ([name, hash]) => {
    // Asked of the server again (a copy in the browser's cache may be an older one).
    const response = await fetch(name, { cache: 'no-cache' });
    if (!response.ok) throw new Error(name + ': ' + response.status);
    const got = await sha256(await response.clone().arrayBuffer());
    if (got !== hash) throw new Error(name + ': not the version ' + kVersion + ' lists');
    await cache.put(name, response);
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepAll().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('velk-') && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// Whether URL is of the site's origin and folder; its name there.
function nameInScope(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  return url.pathname.slice(scope.pathname.length);
}

// Another file of the site's folder, asked of the host: the answer kept when it is the file or
// that there is none.
async function fetchAndKeep(request, cache, keep) {
  const response = await fetch(request);
  if (response.status === 200 || response.status === 404) keep(cache.put(request, response.clone()));
  return response;
}

// What the page fetched before this worker was there to see: kept as well (those not kept yet).
self.addEventListener('message', (event) => {
  const urls = event.data && event.data.keep;
  if (!Array.isArray(urls)) return;
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    const puts = [];
    for (const u of urls.slice(0, 100)) {
      let url;
      try {
        url = new URL(u);
      } catch (e) {
        continue;
      }
      const name = nameInScope(url);
      if (name === null || Object.prototype.hasOwnProperty.call(kFiles, name)) continue;
      if (await cache.match(url)) continue;
      await fetchAndKeep(url, cache, (p) => puts.push(p)).catch(() => {});
    }
    await Promise.all(puts);
  })());
});

// The site's own files from the cache (the page at any query: ?issue= and the rest are read by
// the page). Anything else of the site's origin and folder (another issue beside it, say) from
// the network, and what the host answered (the file, or that there is none) kept for when there
// is no network; other origins' files as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  let name = nameInScope(url);
  if (name === null) return;
  if (name === '' && request.mode === 'navigate') name = 'index.html';
  if (Object.prototype.hasOwnProperty.call(kFiles, name) && (!url.search || request.mode === 'navigate')) {
    event.respondWith((async () => {
      const cache = await caches.open(kCache);
      return (await cache.match(name)) || fetch(request);
    })());
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    try {
      // Kept as it comes in: the page reads it meanwhile.
      return await fetchAndKeep(request, cache, (p) => event.waitUntil(p));
    } catch (e) {
      // No network: what the host answered before, else no answer, as without this worker.
      return (await cache.match(request)) || Response.error();
    }
  })());
});
