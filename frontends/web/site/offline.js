// The site offline after a first visit: the service worker keeps its files (service-worker.js).
// It registers once the page has loaded, so its downloads wait for the page's own.
'use strict';
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').catch((e) => {
      console.warn('The page will not be kept for offline reading: ' + e.message);
    });
  });
}
