// The site offline after a first visit: the service worker keeps its files (service-worker.js).
// It registers once the page has loaded, so its downloads wait for the page's own; then it is
// told what else of the site this first visit fetched before it was there to see (another issue
// beside the site, or the answer that a file is not there), to keep that too.
'use strict';
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').then(async () => {
      const registration = await navigator.serviceWorker.ready;
      const fetched = performance.getEntriesByType('resource').map((e) => e.name)
        .filter((url) => new URL(url).origin === location.origin);
      if (registration.active) registration.active.postMessage({ keep: fetched });
    }).catch((e) => {
      console.warn('The page will not be kept for offline reading: ' + e.message);
    });
  });
}
