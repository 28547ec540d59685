//# allFunctionsCalledOnLoad
// The page around the magazine: loads the program and the issue, starts them on the reader's
// first click, tap or Enter (browsers allow sound only after one), shows the display at the
// browser's refresh, feeds the sound to the audio worklet, keeps a text mirror of the display
// for screen readers, and keeps the final screen with a "read again" button at the end.
//   ?issue=URL   another issue: an issue file (told by its magic) or a bare data file
//   ?keys=URL    test mode: the virtual clock and a key script of the headless runner; each
//                snap word keeps the canvas in window.velkSnaps
//   ?touch       the touch bar, and any pointer on the display taken as a finger (for a
//                browser that cannot pose as a touch screen)
// (The first line has Chrome compile the script while it downloads: see eager-compile.js.)
(function () {
  'use strict';
  const kRate = 44100;       // the sound output's rate
  // How often the sound is rendered, and how far ahead of what plays: each hand-off to the
  // worklet costs the page's thread about as much as rendering the block, so a few large ones
  // (the same 0.1 s to spare when a feed is late).
  const kFeedMs = 100;
  const kLeadSeconds = 0.2;
  const kMaxIssueBytes = 16 * 1024 * 1024;
  const kMagic = 'VELK-ISSUE\x1a\x00';
  const kIssueVersion = 1;
  const params = new URLSearchParams(location.search);
  const issueParam = params.get('issue');
  const keysUrl = params.get('keys');

  // The self-contained file carries the site's own files (window.velkEmbedded: name -> blob URL);
  // the page's fetches of them, and the worklet's module, come from there.
  const embedded = window.velkEmbedded || Object.create(null);
  const siteUrl = (name) => (typeof name === 'string' && embedded[name]) || name;
  const fetch = (url, ...rest) => window.fetch(siteUrl(url), ...rest);

  const $ = (id) => document.getElementById(id);
  const canvas = $('display');  // the program's pixels, as it draws them
  const ctx = canvas.getContext('2d', { alpha: false });
  const view = $('view');       // what the reader sees: the display scaled to fit
  const viewCtx = view.getContext('2d', { alpha: false });
  const overlay = $('overlay');
  const status = $('status');
  const startButton = $('start');
  const leds = { 1: $('led-scroll'), 2: $('led-num'), 4: $('led-caps') };

  // What the tests and the benchmark read.
  // The moments of the start (ms after navigation): the program compiled, the issue in,
  // the program's runtime up, ready to start; the start click and its first frame.
  const timing = (window.velkTiming = {
    compiledMs: null, issueMs: null, runtimeMs: null, readyMs: null, startMs: null,
    firstFrameMs: null, soundSamples: 0,
  });
  // The text on the display now (empty while it shows a picture), for the benchmark.
  window.velkScreen = () => (program ? program.UTF8ToString(program._velk_screen()) : '');
  window.velkSnaps = {};
  window.velkEnded = null;
  window.velkIssue = null;

  const testMode = keysUrl !== null;
  let compiled = null;   // the program, compiled once for every run (a promise)
  let keys = null;       // test mode's key script (a promise)
  let current = null;    // the issue the next run reads (readIssue)
  let program = null;    // the running instance
  let lastRun = null;    // the instance that ran last, its final screen still shown
  let audio = null;
  let started = false;
  let ready = false;     // the program can start
  let next = null;       // the instance the next run uses
  let reopen = false;    // the running issue ends for the one the reader opened
  let errors = [];       // what the running program said on its error output

  function setStatus(text) {
    status.textContent = text;
  }
  // A message beside the display, for what happens once the start overlay is gone.
  function say(text) {
    $('message').textContent = text;
    $('message').hidden = !text;
  }

  const downloads = window.velkDownloads || {};

  function showProgress(percent) {
    $('bar').style.width = percent + '%';
    $('progress').setAttribute('aria-valuenow', String(percent));
  }

  class MissingFile extends Error {}

  // The bytes at `url`, with what went wrong said so a reader can act on it.
  async function fetchBytes(url, pending) {
    let response;
    try {
      response = await (pending || fetch(url));
    } catch (e) {
      const target = new URL(url, location.href);
      if (target.origin !== location.origin && /^https?:$/.test(target.protocol)) {
        throw new Error(url + ': ' + target.host + ' does not let this page read it. The host ' +
          'must send the header "Access-Control-Allow-Origin: ' +
          (location.origin === 'null' ? '*' : location.origin) + '" (or "*") with the file; ' +
          'or save the file and open it with "Open an issue"');
      }
      throw new Error(url + ': cannot be fetched (' + e.message + ')');
    }
    if (response.status === 404) throw new MissingFile(url + ': 404 Not Found, there is no such file');
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (total > kMaxIssueBytes) throw new Error(url + ': ' + tooLarge(total));
    if (!response.body || !total) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      got += value.length;
      showProgress(Math.min(100, Math.round((got * 100) / total)));
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    return bytes;
  }

  function tooLarge(size) {
    return (size / 1048576).toFixed(1) + ' MB, larger than an issue can be (16 MB)';
  }

  // Where the issue comes from: ?issue=URL, else the site's issue file (its bare data file
  // where the site has none). A page that carries its issue in itself sets
  // window.velkIssueSource to a function that gives the same: { bytes, fileName }.
  async function fetchIssue() {
    if (window.velkIssueSource) return window.velkIssueSource();
    if (issueParam) return { bytes: await fetchBytes(issueParam, downloads.issue), fileName: fileNameOf(issueParam) };
    try {
      const bytes = await fetchBytes(kOwnIssue, downloads.issue);
      ownIssue = Promise.resolve(bytes);
      return { bytes, fileName: kOwnIssue };
    } catch (e) {
      if (!(e instanceof MissingFile)) throw e;
      return { bytes: await fetchBytes('VELK-TWO.DAT'), fileName: 'VELK-TWO.DAT' };
    }
  }

  // This issue's own file: a bare data file runs with its screens, menus and song.
  const kOwnIssue = 'velk-two.velk';
  let ownIssue = null;
  function ownIssueFile() {
    if (!ownIssue) ownIssue = fetchBytes(kOwnIssue).catch(() => null);
    return ownIssue;
  }

  // The issue in `bytes` with what it needs to run.
  async function takeIssue(bytes, fileName) {
    const issue = readIssue(bytes, fileName);
    if (!issue.isIssueFile) issue.own = await ownIssueFile();
    return issue;
  }

  function fileNameOf(url) {
    try {
      return decodeURIComponent(new URL(url, location.href).pathname.split('/').pop()) || 'issue';
    } catch (e) {
      return 'issue';
    }
  }

  // A name the program's file system takes: letters, digits, dot, dash and underscore.
  function safeName(name) {
    const s = name.replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\.+/, '').slice(-64);
    return s || 'issue';
  }

  let crcTable = null;
  function crc32(bytes) {
    if (!crcTable) {
      crcTable = new Uint32Array(256);
      for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c >>> 0;
      }
    }
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // What kind of file a reader may have picked instead: said by its first bytes.
  function kindOf(bytes) {
    const starts = (s) => s.split('').every((ch, i) => bytes[i] === ch.charCodeAt(0));
    if (starts('\x89PNG')) return 'a PNG picture';
    if (starts('GIF8')) return 'a GIF picture';
    if (starts('\xff\xd8\xff')) return 'a JPEG picture';
    if (starts('PK\x03\x04')) return 'a ZIP archive (unpack it first)';
    if (starts('%PDF')) return 'a PDF document';
    const head = new TextDecoder('utf-8').decode(bytes.subarray(0, 256)).trimStart().toLowerCase();
    if (head.startsWith('<!doctype') || head.startsWith('<html') || head.startsWith('<?xml') ||
        head.startsWith('<'))
      return 'a web page (the address may be wrong)';
    let text = bytes.length > 0;
    for (let i = 0; i < Math.min(bytes.length, 512); ++i) {
      const b = bytes[i];
      if (b < 9 || (b > 13 && b < 32)) text = false;
    }
    return text ? 'text' : null;
  }

  // The issue in `bytes`: an issue file (its META section read for the name) or a bare data
  // file, left to the program to check. Throws with what is wrong for a reader to read.
  function readIssue(bytes, fileName) {
    const fail = (why) => {
      throw new Error(fileName + ' ' + why);
    };
    if (bytes.length === 0) fail('is empty: it is not a Velk issue');
    if (bytes.length > kMaxIssueBytes) fail('is ' + tooLarge(bytes.length));
    const issue = { bytes, fileName, fsName: safeName(fileName), isIssueFile: false, meta: {} };
    const magic = kMagic.split('').every((ch, i) => bytes[i] === ch.charCodeAt(0));
    if (!magic) {
      const kind = kindOf(bytes);
      if (kind) fail('is not a Velk issue: it is ' + kind);
      issue.name = fileName === 'VELK-TWO.DAT' ? 'Velk issue two' : fileName;
      issue.description = fileName === 'VELK-TWO.DAT' ? 'the text-art scene magazine' : '';
      return issue;
    }
    issue.isIssueFile = true;
    const data = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (bytes.length < 20) fail('is cut short: save it again or ask for a new copy');
    const version = data.getUint16(12, true);
    if (version > kIssueVersion)
      fail('is made for a newer Velk (issue format ' + version + '): open it with a newer page');
    if (version < 1) fail('is damaged (its format is given as 0): ask for a new copy');
    const count = data.getUint16(14, true);
    const size = data.getUint32(16, true);
    if (size > bytes.length) fail('is cut short (' + bytes.length + ' of ' + size + ' bytes): save it again or ask for a new copy');
    if (size !== bytes.length || 20 + count * 16 > size) fail('is damaged: ask for a new copy');
    let meta = null;
    for (let i = 0; i < count; ++i) {
      const at = 20 + i * 16;
      const tag = String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
      const offset = data.getUint32(at + 4, true);
      const length = data.getUint32(at + 8, true);
      if (offset > size || length > size - offset) fail('is damaged (section ' + tag + ' runs past its end): ask for a new copy');
      if (tag !== 'META') continue;
      meta = bytes.subarray(offset, offset + length);
      if (crc32(meta) !== data.getUint32(at + 12, true)) fail('is damaged (its META section fails its check): ask for a new copy');
    }
    if (!meta) fail('is damaged (it has no META section): ask for a new copy');
    for (const line of new TextDecoder('utf-8').decode(meta).split(/\r?\n/)) {
      const eq = line.indexOf('=');
      if (eq > 0) issue.meta[line.slice(0, eq).trim()] = line.slice(eq + 1).replace(/[\x00-\x1f\x7f]/g, '').trim().slice(0, 200);
    }
    issue.name = issue.meta.name || fileName;
    issue.description = issue.meta.description || '';
    return issue;
  }

  // The issue's name on the page: its title, the start overlay.
  function showIssue(issue) {
    document.title = issue.name;
    $('issue-name').textContent = issue.name;
    const about = [issue.meta.number && 'number ' + issue.meta.number, issue.meta.date,
      issue.meta.organisers, issue.description].filter(Boolean).join(' · ');
    $('issue-about').textContent = about;
    window.velkIssue = { name: issue.name, fileName: issue.fileName, isIssueFile: issue.isIssueFile,
      meta: issue.meta };
  }

  // The program as it arrives: the page's head started it compiling (index.html).
  async function compileProgram() {
    const url = 'velk-web.wasm';
    try {
      const pending = downloads.program ||
        (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch(url)) : fetch(url));
      const got = await pending;
      if (got instanceof WebAssembly.Module) return got;
      if (!got.ok) throw new Error(url + ': ' + got.status + ' ' + got.statusText);
      return await WebAssembly.compile(await got.arrayBuffer());
    } catch (e) {
      // A server that does not say application/wasm: compile from the bytes.
      const r = await fetch(url);
      if (!r.ok) throw new Error(url + ': ' + r.status + ' ' + r.statusText);
      return WebAssembly.compile(await r.arrayBuffer());
    }
  }

  async function fetchText(url) {
    const r = await fetch(url);
    if (!r.ok) throw new Error(url + ': ' + r.status + ' ' + r.statusText);
    return r.text();
  }

  const kStartHint = 'Press Enter or Space, tap or click to start';

  async function load() {
    const noted = (name) => (value) => {
      timing[name] = performance.now();
      return value;
    };
    compiled = compileProgram().then(noted('compiledMs'));
    const issue = fetchIssue().then(noted('issueMs')).then(async (got) => {
      current = await takeIssue(got.bytes, got.fileName);
      showIssue(current);
    });
    keys = testMode ? fetchText(keysUrl) : Promise.resolve(null);
    // The program's runtime starts while the downloads are still on their way.
    next = prepare();
    next.catch(() => {});  // said below
    try {
      await Promise.all([compiled, issue, keys]);
      showProgress(100);  // also where the server did not say how long the file is
    } catch (e) {
      setStatus('Cannot load the magazine: ' + e.message);
      return;
    }
    try {
      await next;
    } catch (e) {
      setStatus('Cannot start the magazine: ' + e.message);
      return;
    }
    offerStart();
  }

  function offerStart() {
    ready = true;
    if (timing.readyMs === null) timing.readyMs = performance.now();
    setStatus(kStartHint);
    startButton.disabled = false;
    if (!started) startButton.focus();
  }

  // The display's size on the page: text mode at 4:3 as a VGA showed it, pictures as they are,
  // at the largest size the window leaves it. The view holds the program's pixels at the whole
  // multiple at or above that size, nearest-neighbour (square-edged, never blurred), and the
  // browser smooths only the last step down to it; at a whole multiple it shows them as they are.
  // True when the view was laid out anew (and drawn again).
  function layout() {
    const w = canvas.width;
    const h = canvas.height;
    const shownH = w === 720 && h === 400 ? 540 : h;
    const full = document.fullscreenElement === $('screen');
    const pageW = document.documentElement.clientWidth;
    const below = $('controls').offsetHeight + ($('touchbar').hidden ? 0 : $('touchbar').offsetHeight + 8) +
      ($('message').hidden ? 0 : $('message').offsetHeight + 8);
    const availW = Math.max(64, full ? window.innerWidth : pageW - 16);
    const availH = Math.max(48, full ? window.innerHeight : window.innerHeight - below - 28);
    const fit = Math.min(availW / w, availH / shownH);
    // Pictures take a whole multiple when it is nearly as large as the fit: the sharpest there is.
    const whole = Math.floor(fit);
    const s = shownH === h && whole >= 1 && whole >= fit * 0.9 ? whole : fit;
    const cssW = Math.max(1, Math.floor(w * s));
    const cssH = Math.max(1, Math.floor(shownH * s));
    const dpr = window.devicePixelRatio || 1;
    // A fit just over a whole multiple takes that multiple, smoothed up by at most a tenth:
    // half the pixels to draw of the next one, and the edges as sharp.
    const multiple = (f) => Math.max(1, f - Math.floor(f) <= 0.1 ? Math.floor(f) : Math.ceil(f - 1e-6));
    const a = multiple((cssW * dpr) / w);
    const b = multiple((cssH * dpr) / h);
    view.style.width = cssW + 'px';
    view.style.height = cssH + 'px';
    view.style.imageRendering = w * a === Math.round(cssW * dpr) && h * b === Math.round(cssH * dpr)
      ? 'pixelated' : 'auto';
    if (program) program._velk_view_scale(a, b);
    if (view.width === w * a && view.height === h * b) return false;
    view.width = w * a;
    view.height = h * b;
    presentAll();
    return true;
  }

  // The view holds the program's pixels at the whole multiple a x b, nearest-neighbour. The program
  // scales a few small changed parts (an article's glow: a twelfth of the display in some 40
  // parts) itself, and they are put in as they are: drawing them from its canvas would copy all
  // of it at every frame, in one piece or in each. Larger changes are drawn from it in one piece.
  let drawn = false;  // the program's canvas has pixels to show
  // The program's canvas is brought up to date only when read: the scaled parts go to the view
  // alone. Where the program keeps its display's pixels while the canvas lags them.
  let behind = null;
  function catchUp() {
    if (!behind) return;
    const { from, at, w, h } = behind;
    behind = null;
    const rgba = new Uint8ClampedArray(from.HEAPU8.buffer, at, w * h * 4);
    ctx.putImageData(new ImageData(rgba, w, h), 0, 0);
  }
  // All of the view again, from the program's canvas (nothing yet before its first frame).
  function presentAll() {
    if (!drawn) return;
    catchUp();
    viewCtx.imageSmoothingEnabled = false;
    viewCtx.drawImage(canvas, 0, 0, view.width, view.height);
  }
  // The program's canvas, up to date, for whoever reads its pixels (the tests).
  window.velkDisplay = () => {
    catchUp();
    return canvas;
  };
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);

  function stamp() {
    const d = new Date();
    const p = (n) => String(n).padStart(2, '0');
    return d.getFullYear() + p(d.getMonth() + 1) + p(d.getDate()) + '-' + p(d.getHours()) +
      p(d.getMinutes()) + p(d.getSeconds());
  }

  // The picture the window saves (the display at 4:3, made by the program itself), as a PNG
  // download; after the end, the final screen's.
  function screenshot() {
    const from = program || lastRun;
    const at = from ? from._velk_screenshot() : 0;
    if (!at) return;
    const w = from.HEAPU32[at >> 2];
    const h = from.HEAPU32[(at >> 2) + 1];
    const picture = document.createElement('canvas');
    picture.width = w;
    picture.height = h;
    const pixels = new Uint8ClampedArray(from.HEAPU8.buffer, at + 8, w * h * 4).slice();
    picture.getContext('2d').putImageData(new ImageData(pixels, w, h), 0, 0);
    const name = 'velk-' + stamp() + '-4x3.png';
    picture.toBlob((blob) => {
      if (!blob) return;
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    }, 'image/png');
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if ($('screen').requestFullscreen) $('screen').requestFullscreen().catch(() => {});
  }

  // The text mirror: what the display shows, as text, and the live region that says what
  // changed once the display has settled (a spinner or a screen sliding in says nothing): the
  // highlighted entry and its title on a menu, the new lines of a text screen as the reader
  // pages, and a picture, a tall screen or an art screen by the title it was opened from.
  // `settled`: what the display shows has been told (the live region is up to date).
  const mirror = (window.velkMirror = { kind: '', entry: '', title: '', rows: [], settled: false });
  const told = { kind: '', entry: '', title: '', rows: [], menuTitle: '' };
  let lastKey = '';  // the reader's last key to the magazine
  let telling = null;
  function showMirror(text) {
    const [kind, entry, title, ...rows] = text.split('\n');
    Object.assign(mirror, { kind, entry, title, rows, settled: false });
    let shown = rows;
    if (kind === 'M') shown = ['Menu: ' + rows.join(', ') + '.', 'Highlighted: ' + entry + ': ' + title];
    else if (kind === 'P') shown = ['A picture'];
    const list = $('mirror-rows');
    list.textContent = '';
    for (const r of shown) {
      const p = document.createElement('p');
      p.textContent = r;
      list.appendChild(p);
    }
    clearTimeout(telling);
    // An art screen waits longer: a menu coming back slides in as one.
    telling = setTimeout(tell, kind === 'A' ? 1000 : 400);
  }
  function tell() {
    const { kind, entry, title, rows } = mirror;
    let said = '';
    if (kind === 'M') {
      if (told.kind !== 'M' || entry !== told.entry || title !== told.title)
        said = entry + (title && title !== entry ? ': ' + title : '');
      told.menuTitle = title || entry;
    } else if (kind === 'T') {
      // The lines not told before: all of them on a new screen.
      const before = new Map();
      if (told.kind === 'T') for (const r of told.rows) before.set(r, (before.get(r) || 0) + 1);
      said = rows.filter((r) => {
        const n = before.get(r) || 0;
        if (n) before.set(r, n - 1);
        return !n;
      }).join('\n');
    } else if (kind !== told.kind) {
      // By the title of the entry it was opened from, when a menu's Enter opened it.
      const opened = told.kind === 'M' && lastKey === 'Enter' ? told.menuTitle : '';
      said = (kind === 'P' ? 'Picture' : 'Art screen') + (opened ? ': ' + opened : '');
    }
    Object.assign(told, { kind, entry, title, rows });
    if (said) $('announce').textContent = said;
    mirror.settled = true;
  }

  // The keyboard lights, each a canvas over its unlit look (the page's style): the article
  // viewer turns them at every frame, and a canvas whose pixels change costs the page's thread a
  // fraction of a style changed and painted again. The lit picture is drawn once for the
  // screen's pixel ratio.
  const lit = { size: 0, picture: null };
  const lightContexts = new Map();
  function drawLight(led, on) {
    const size = Math.round(23 * (window.devicePixelRatio || 1));
    if (lit.size !== size) {
      const c = (lit.picture = document.createElement('canvas'));
      c.width = c.height = size;
      const g = c.getContext('2d');
      g.scale(size / 23, size / 23);
      const disc = (radius, colour) => {
        g.beginPath();
        g.arc(11.5, 11.5, radius, 0, 2 * Math.PI);
        g.fillStyle = colour;
        g.fill();
      };
      g.shadowColor = '#55ff55';
      g.shadowBlur = 6 * (size / 23);
      disc(5.5, '#333');  // the rim, glowing
      g.shadowBlur = 0;
      disc(4.5, '#55ff55');
      lit.size = size;
    }
    if (led.width !== size) {
      led.width = led.height = size;
      lightContexts.delete(led);
    }
    if (!lightContexts.has(led)) lightContexts.set(led, led.getContext('2d'));
    const g = lightContexts.get(led);
    g.clearRect(0, 0, size, size);
    if (on) g.drawImage(lit.picture, 0, 0);
  }
  let shownLights = 0;
  // A new pixel ratio (a zoom) comes with a resize.
  window.addEventListener('resize', () => {
    for (const bit in leds) if (shownLights & bit) drawLight(leds[bit], true);
  });
  // What the program's side (page_bridge.cpp) calls.
  const page = {
    paint(rgba, w, h, rects, scaled, a, b) {
      drawn = true;
      const image = new ImageData(rgba, w, h);
      if (canvas.width !== w || canvas.height !== h) {
        behind = null;
        canvas.width = w;
        canvas.height = h;
        ctx.putImageData(image, 0, 0);
        if (!layout()) presentAll();  // a resized canvas is blank
      } else {
        // A view of the program's own size takes the changed parts as they are, a view at the
        // program's multiple its scaled ones.
        const direct = view.width === w && view.height === h;
        const big = !direct && scaled && view.width === w * a && view.height === h * b
          ? new ImageData(scaled, w * a, h * b) : null;
        if (big && program) {
          behind = { from: program, at: rgba.byteOffset, w, h };
          for (let i = 0; i < rects.length; i += 4) {
            const x = rects[i], y = rects[i + 1], rw = rects[i + 2], rh = rects[i + 3];
            viewCtx.putImageData(big, 0, 0, x * a, y * b, rw * a, rh * b);
          }
        } else if (behind) {
          behind = null;
          ctx.putImageData(image, 0, 0);
        } else {
          for (let i = 0; i < rects.length; i += 4) {
            const x = rects[i], y = rects[i + 1], rw = rects[i + 2], rh = rects[i + 3];
            ctx.putImageData(image, 0, 0, x, y, rw, rh);
            if (direct) viewCtx.putImageData(image, 0, 0, x, y, rw, rh);
            else if (big) viewCtx.putImageData(big, 0, 0, x * a, y * b, rw * a, rh * b);
          }
        }
        if (!direct && !big) presentAll();
      }
      if (timing.firstFrameMs === null) timing.firstFrameMs = performance.now();
    },
    lights(mask) {
      const changed = mask ^ shownLights;
      shownLights = mask;
      for (const bit in leds) if (changed & bit) drawLight(leds[bit], (mask & bit) !== 0);
    },
    mirror: showMirror,
    keepSnapshot(name) {
      catchUp();
      const image = ctx.getImageData(0, 0, canvas.width, canvas.height);
      window.velkSnaps[name] = { width: image.width, height: image.height, data: image.data };
    },
    requestFrame() {
      if (framePending) return;
      framePending = true;
      requestAnimationFrame(refresh);
    },
    screenshot,
    toggleFullScreen,
    ended(code, screen) {
      const finished = program;
      program = null;
      lastRun = finished;
      // What is left in the magazine's folder besides the issue itself.
      let left = [];
      try {
        left = finished.FS.readdir('.').filter((n) => n !== '.' && n !== '..');
      } catch (e) {
        // no folder: nothing left
      }
      window.velkEnded = { code, screen, left, errors };
      if (reopen) {
        reopen = false;
        next.then(run);
        return;
      }
      // The program's own words on why it stopped, where the reader sees them.
      if (code !== 0)
        say('The magazine stopped (exit code ' + code + ')' + (errors.length ? ': ' + errors.join(' ') : '.'));
      $('again').hidden = false;
      $('again').focus();
    },
  };

  // The display at the browser's refresh, when the program asks: it draws only what changed.
  let framePending = false;
  function refresh() {
    framePending = false;
    if (program) program._velk_refresh();
  }

  // The sound controls: remembered between visits.
  const sound = { volume: 80, muted: false };
  function remembered() {
    try {
      const v = Number(localStorage.getItem('velk-volume'));
      if (localStorage.getItem('velk-volume') !== null && v >= 0 && v <= 100) sound.volume = v;
      sound.muted = localStorage.getItem('velk-muted') === '1';
    } catch (e) {
      // no storage (a private window, a file's page): the defaults
    }
  }
  function applySound(keep) {
    $('volume').value = String(sound.volume);
    $('mute').setAttribute('aria-pressed', String(sound.muted));
    if (audio) audio.gain.gain.value = sound.muted ? 0 : (sound.volume / 100) ** 2;
    if (!keep) return;
    try {
      localStorage.setItem('velk-volume', String(sound.volume));
      localStorage.setItem('velk-muted', sound.muted ? '1' : '0');
    } catch (e) {
      // not remembered, still applied
    }
  }

  async function startAudio() {
    if (!window.AudioContext || !window.AudioWorkletNode) return null;
    try {
      const context = new AudioContext({ sampleRate: kRate, latencyHint: 'interactive' });
      await context.audioWorklet.addModule(siteUrl('audio-worklet.js'));
      const node = new AudioWorkletNode(context, 'velk-sound', {
        numberOfInputs: 0,
        outputChannelCount: [1],
      });
      const gain = context.createGain();
      node.connect(gain);
      gain.connect(context.destination);
      return { context, node, gain, sent: 0, startTime: context.currentTime };
    } catch (e) {
      return null;  // no sound device: the magazine runs silently
    }
  }

  // Renders what the worklet will play next, a little ahead of it, in one block.
  function feedSound() {
    if (!program || !audio || testMode) return;
    const due = Math.ceil((audio.context.currentTime - audio.startTime + kLeadSeconds) * kRate);
    const n = Math.min(due - audio.sent, kRate);
    if (n <= 0) return;
    const at = program._velk_render(n);
    if (!at) return;
    // As they are: the worklet makes them floats on its own thread.
    const block = program.HEAP16.slice(at >> 1, (at >> 1) + n);
    audio.node.port.postMessage(block, [block.buffer]);
    audio.sent += n;
    timing.soundSamples = audio.sent;
  }

  // A fresh instance of the program, made ahead of its run so the start shows its first frame
  // at once; each run has one of its own.
  async function prepare() {
    const instance = await new Promise((resolve, reject) => {
      createVelk({
        instantiateWasm(imports, done) {
          compiled.then((m) => WebAssembly.instantiate(m, imports)).then((i) => done(i), reject);
          return {};
        },
        velkPage: page,
        print: (line) => console.log(line),
        printErr: (line) => {
          console.warn(line);
          if (errors.length < 20) errors.push(line);
        },
      }).then(resolve, reject);
    });
    if (timing.runtimeMs === null) timing.runtimeMs = performance.now();
    const script = await keys;
    if (script !== null) instance.FS.writeFile('/test.keys', script);
    return instance;
  }

  // The issue in the instance's file system: the file in /issues (a bare data file beside this
  // issue's own file), the run in the empty /issue, where the program lays the data file out.
  function layOut(instance, issue) {
    const FS = instance.FS;
    FS.mkdir('/issues');
    let name = issue.fsName;
    if (!issue.isIssueFile) {
      if (name === kOwnIssue) name = 'data-' + name;
      if (issue.own) FS.writeFile('/issues/' + kOwnIssue, issue.own);
    }
    FS.writeFile('/issues/' + name, issue.bytes);
    FS.mkdir('/issue');
    FS.chdir('/issue');
    return ['--issue=/issues/' + name];
  }

  function run(instance) {
    $('again').hidden = true;
    say('');
    window.velkEnded = null;
    errors = [];
    const args = layOut(instance, current).concat(testMode ? ['--clock=virtual', '--keys=/test.keys'] : []);
    program = instance;
    instance._velk_view_scale(view.width / canvas.width, view.height / canvas.height);
    told.kind = '';
    told.menuTitle = '';
    if (audio) audio.startTime = audio.context.currentTime - audio.sent / kRate;
    instance.callMain(args);
    next = prepare();
  }

  async function start() {
    if (started || !ready || !current) return;
    started = true;
    timing.startMs = performance.now();
    overlay.hidden = true;
    view.focus();
    run(await next);
    // Sound after the first frame: the click still counts as the reader's go-ahead.
    if (!testMode) {
      startAudio().then((a) => {
        audio = a;
        applySound(false);
      });
    }
  }

  // An issue from the reader's disk (the "Open an issue" button, or a file dropped on the
  // page): read here, nothing sent anywhere. A running issue ends for it.
  async function openFile(file) {
    if (!file) return;
    if (file.size > kMaxIssueBytes) {
      report(file.name + ' is ' + tooLarge(file.size));
      return;
    }
    let issue;
    try {
      issue = await takeIssue(new Uint8Array(await file.arrayBuffer()), file.name);
    } catch (e) {
      report(e.message);
      return;
    }
    current = issue;
    showIssue(issue);
    say('');
    if (!ready) {
      // The program is still on its way, or the first issue could not be read.
      if (!overlay.hidden && compiled) {
        try {
          await Promise.all([compiled, next]);
          offerStart();
        } catch (e) {
          setStatus('Cannot start the magazine: ' + e.message);
        }
      }
      return;
    }
    if (!started) {
      setStatus(kStartHint);
      return;
    }
    if (program) {
      reopen = true;
      program._velk_close();
    } else {
      run(await next);
    }
  }

  function report(text) {
    if (!overlay.hidden) setStatus(text);
    else say(text);
  }

  overlay.addEventListener('click', (e) => {
    if (!e.target.closest('button') || e.target === startButton) start();
  });
  // The page's own controls take their keys (Enter on a button, the arrows on the volume);
  // the display and the page around it give theirs to the magazine, which listens after this.
  window.addEventListener('keydown', (e) => {
    const t = e.target;
    const control = t && t !== view && t !== document.body && t !== document.documentElement &&
      t.closest && t.closest('button, input, select, textarea, a[href]');
    if (!started) {
      // The start: Enter or Space; the browser's keys (F5, Ctrl+R, Tab, ...) stay its own.
      if ((e.key === 'Enter' || e.key === ' ') && !control && !e.altKey && !e.ctrlKey && !e.metaKey) {
        e.preventDefault();
        start();
      }
      return;
    }
    if (control) e.stopImmediatePropagation();
    else lastKey = e.key;
  }, true);
  $('again').addEventListener('click', async () => {
    if (!program && next) run(await next);
  });
  $('shot').addEventListener('click', screenshot);
  $('full').addEventListener('click', toggleFullScreen);
  $('open').addEventListener('click', () => $('file').click());
  $('open-first').addEventListener('click', () => $('file').click());
  $('file').addEventListener('change', () => {
    openFile($('file').files[0]);
    $('file').value = '';
  });
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (e) => {
    if (!e.relatedTarget) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    openFile(e.dataTransfer && e.dataTransfer.files[0]);
  });
  $('mute').addEventListener('click', () => {
    sound.muted = !sound.muted;
    applySound(true);
  });
  $('volume').addEventListener('input', () => {
    sound.volume = Number($('volume').value);
    if (sound.muted && sound.volume > 0) sound.muted = false;
    applySound(true);
  });

  // Touch: a bar of the magazine's keys, and gestures on the display: a tap is Enter, a swipe
  // up or down moves as the arrows do (the finger pulls the text along: up shows what is
  // below), a long swipe moves a page.
  const touchKeyNames = ['ArrowUp', 'ArrowDown', 'Enter', 'Escape'];
  function touchKey(index) {
    lastKey = touchKeyNames[index] || '';
    if (program) program._velk_touch_key(index);
    else if (!started && index === 2) start();
  }
  const touchTest = params.has('touch');
  const touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches ||
    navigator.maxTouchPoints > 0;
  if (touch || touchTest) {
    $('touchbar').hidden = false;
    for (const b of $('touchbar').querySelectorAll('button')) {
      // The display keeps the focus: a screen reader stays where it reads.
      b.addEventListener('pointerdown', (e) => e.preventDefault());
      b.addEventListener('click', () => touchKey(Number(b.dataset.key)));
    }
  }
  let stroke = null;
  view.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse' && !touchTest) return;
    stroke = { x: e.clientX, y: e.clientY, id: e.pointerId };
    // A swipe that ends off the display still ends here (a finger is held so already, a pen not).
    if (view.setPointerCapture) view.setPointerCapture(e.pointerId);
  });
  view.addEventListener('pointercancel', () => {
    stroke = null;
  });
  view.addEventListener('pointerup', (e) => {
    if (!stroke || e.pointerId !== stroke.id) return;
    const dx = e.clientX - stroke.x;
    const dy = e.clientY - stroke.y;
    stroke = null;
    const h = view.clientHeight;
    const ad = Math.abs(dy);
    if (Math.abs(dx) < 12 && ad < 12) touchKey(2);                           // Enter
    else if (ad > Math.abs(dx) && ad >= h * 0.4) touchKey(dy < 0 ? 5 : 4);   // PgDn, PgUp
    else if (ad > Math.abs(dx) && ad >= 24) touchKey(dy < 0 ? 1 : 0);        // Down, Up
  });

  remembered();
  applySound(false);
  layout();
  setInterval(feedSound, kFeedMs);
  load();
})();
