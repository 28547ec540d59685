// The browser tests' comparison of pictures, run in the page: pixels from the canvas as it is
// now, a snapshot the page kept in test mode, or a picture at a URL (a data URL where the page
// may not read another origin's pictures).
'use strict';

// In the page: how many pixels of GOT differ from WANT in their colour, or why they cannot be
// compared. Each is { canvas: true }, { kept: NAME } or { url: URL }. With AT43, WANT is the
// 720x400 display and GOT the window's picture of it at 4:3: 540 rows, row y showing line
// y * 400 / 540 of the display.
function comparePixels(got, want, at43) {
  return (async () => {
    const cache = (window.velkTestPictures = window.velkTestPictures || {});
    const pixels = async (from) => {
      if (from.canvas) {
        const c = window.velkDisplay();
        return c.getContext('2d').getImageData(0, 0, c.width, c.height);
      }
      if (from.kept) return (window.velkSnaps && window.velkSnaps[from.kept]) || null;
      if (!cache[from.url]) {
        const img = new Image();
        img.src = from.url;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        cache[from.url] = g.getImageData(0, 0, img.width, img.height);
      }
      return cache[from.url];
    };
    const a = await pixels(got);
    const b = await pixels(want);
    if (!a) return { why: 'not taken' };
    const rows = at43 ? 540 : b.height;
    const line = at43 ? (y) => Math.floor((y * 400) / 540) : (y) => y;
    if (at43 && (b.width !== 720 || b.height !== 400)) return { why: 'the display is not text mode' };
    if (a.width !== b.width || a.height !== rows) {
      return { why: at43 ? `${a.width}x${a.height}, not 720x540`
        : `${a.width}x${a.height} against ${b.width}x${b.height}` };
    }
    const w = b.width * 4;
    let differ = 0;
    for (let y = 0; y < rows; ++y) {
      const from = line(y) * w;
      for (let x = 0; x < w; x += 4) {
        const i = y * w + x;
        if (a.data[i] !== b.data[from + x] || a.data[i + 1] !== b.data[from + x + 1] ||
            a.data[i + 2] !== b.data[from + x + 2]) differ++;
      }
    }
    return { differ };
  })();
}

const describe = (r) => (r.why ? ` (${r.why})` : ` (${r.differ} pixels differ)`);

module.exports = { comparePixels, describe };
