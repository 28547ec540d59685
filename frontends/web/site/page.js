//# allFunctionsCalledOnLoad
// The page around the magazine: loads the program and the issue's data file, starts them on the
// reader's first click or key (browsers allow sound only after one), shows the display in the
// canvas at the browser's refresh, feeds the sound to the audio worklet, and keeps the final
// screen with a "read again" button at the end.
//   ?issue=URL   another issue's data file
//   ?keys=URL    test mode: the virtual clock and a key script of the headless runner; each
//                snap word keeps the canvas in window.velkSnaps
// (The first line has Chrome compile the script while it downloads: see eager-compile.js.)
(function () {
  'use strict';
  const kRate = 44100;       // the sound output's rate
  // How often the sound is rendered, and how far ahead of what plays: each hand-off to the
  // worklet costs the page's thread about as much as rendering the block, so a few large ones
  // (the same 0.1 s to spare when a feed is late).
  const kFeedMs = 100;
  const kLeadSeconds = 0.2;
  const params = new URLSearchParams(location.search);
  const issueUrl = params.get('issue') || 'VELK-TWO.DAT';
  const keysUrl = params.get('keys');

  // The self-contained file carries the site's own files (window.velkEmbedded: name -> blob URL);
  // the page's fetches of them, and the worklet's module, come from there.
  const embedded = window.velkEmbedded || Object.create(null);
  const siteUrl = (name) => (typeof name === 'string' && embedded[name]) || name;
  const fetch = (url, ...rest) => window.fetch(siteUrl(url), ...rest);

  const $ = (id) => document.getElementById(id);
  const canvas = $('display');
  const ctx = canvas.getContext('2d', { alpha: false });
  const overlay = $('overlay');
  const status = $('status');
  const startButton = $('start');
  const leds = { 1: $('led-scroll'), 2: $('led-num'), 4: $('led-caps') };

  // What the tests and the benchmark read.
  // The moments of the start (ms after navigation): the program compiled, the data file in,
  // the program's runtime up, ready to start; the start click and its first frame.
  const timing = (window.velkTiming = {
    compiledMs: null, issueMs: null, runtimeMs: null, readyMs: null, startMs: null,
    firstFrameMs: null, soundSamples: 0,
  });
  // The text on the display now (empty while it shows a picture), for the benchmark.
  window.velkScreen = () => (program ? program.UTF8ToString(program._velk_screen()) : '');
  window.velkSnaps = {};
  window.velkEnded = null;

  const testMode = keysUrl !== null;
  let compiled = null;   // the program, compiled once for every run (a promise)
  let issue = null;      // the data file's bytes (a promise)
  let keys = null;       // test mode's key script (a promise)
  let program = null;    // the running instance
  let lastRun = null;    // the instance that ran last, its final screen still shown
  let audio = null;
  let started = false;
  let next = null;       // the instance the next run uses

  function setStatus(text) {
    status.textContent = text;
  }

  const downloads = window.velkDownloads || {};

  function showProgress(percent) {
    $('bar').style.width = percent + '%';
    $('progress').setAttribute('aria-valuenow', String(percent));
  }

  async function fetchWithProgress(url, pending) {
    const response = await (pending || fetch(url));
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const total = Number(response.headers.get('Content-Length')) || 0;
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

  async function load() {
    const noted = (name) => (value) => {
      timing[name] = performance.now();
      return value;
    };
    compiled = compileProgram().then(noted('compiledMs'));
    issue = fetchWithProgress(issueUrl, downloads.issue).then(noted('issueMs'));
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
    timing.readyMs = performance.now();
    setStatus('Click or press a key to start');
    startButton.disabled = false;
    startButton.focus();
  }

  // The display, sized to the largest whole multiple that fits: text mode at 4:3 as a VGA showed
  // it, pictures as they are.
  function layout() {
    const w = canvas.width;
    const h = canvas.height;
    const shownH = w === 720 && h === 400 ? 540 : h;
    const full = document.fullscreenElement === $('screen');
    const availW = full ? window.innerWidth : window.innerWidth - 16;
    const availH = full ? window.innerHeight : window.innerHeight - $('controls').offsetHeight - 24;
    let k = Math.floor(Math.min(availW / w, availH / shownH));
    let cssW, cssH;
    if (k >= 1) {
      cssW = w * k;
      cssH = shownH * k;
    } else {
      const s = Math.min(availW / w, availH / shownH);
      cssW = Math.max(1, Math.floor(w * s));
      cssH = Math.max(1, Math.floor(shownH * s));
    }
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
  }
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

  let shownLights = 0;
  // What the program's side (page_bridge.cpp) calls.
  const page = {
    paint(rgba, w, h, rects) {
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
        layout();
        rects = [0, 0, w, h];  // a resized canvas is blank
      }
      const image = new ImageData(rgba, w, h);
      for (let i = 0; i < rects.length; i += 4)
        ctx.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
      if (timing.firstFrameMs === null) timing.firstFrameMs = performance.now();
    },
    lights(mask) {
      const changed = mask ^ shownLights;
      shownLights = mask;
      for (const bit in leds) if (changed & bit) leds[bit].classList.toggle('on', (mask & bit) !== 0);
    },
    keepSnapshot(name) {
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
      window.velkEnded = { code, screen, left };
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

  async function startAudio() {
    if (!window.AudioContext || !window.AudioWorkletNode) return null;
    try {
      const context = new AudioContext({ sampleRate: kRate, latencyHint: 'interactive' });
      await context.audioWorklet.addModule(siteUrl('audio-worklet.js'));
      const node = new AudioWorkletNode(context, 'velk-sound', {
        numberOfInputs: 0,
        outputChannelCount: [1],
      });
      node.connect(context.destination);
      return { context, node, sent: 0, startTime: context.currentTime };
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

  // A fresh instance of the program with the issue in its folder, made ahead of its run so the
  // start shows its first frame at once; each run has one of its own.
  async function prepare() {
    const instance = await new Promise((resolve, reject) => {
      createVelk({
        instantiateWasm(imports, done) {
          compiled.then((m) => WebAssembly.instantiate(m, imports)).then((i) => done(i), reject);
          return {};
        },
        velkPage: page,
        print: (line) => console.log(line),
        printErr: (line) => console.warn(line),
      }).then(resolve, reject);
    });
    if (timing.runtimeMs === null) timing.runtimeMs = performance.now();
    const [bytes, script] = await Promise.all([issue, keys]);
    const FS = instance.FS;
    FS.mkdir('/issue');
    FS.writeFile('/issue/VELK-TWO.DAT', bytes);
    if (script !== null) FS.writeFile('/test.keys', script);
    FS.chdir('/issue');
    return instance;
  }

  function run(instance) {
    $('again').hidden = true;
    window.velkEnded = null;
    const args = testMode ? ['--clock=virtual', '--keys=/test.keys'] : [];
    program = instance;
    if (audio) audio.startTime = audio.context.currentTime - audio.sent / kRate;
    instance.callMain(args);
    next = prepare();
  }

  async function start() {
    if (started || !next) return;
    started = true;
    timing.startMs = performance.now();
    overlay.hidden = true;
    canvas.focus();
    run(await next);
    // Sound after the first frame: the click still counts as the reader's go-ahead.
    if (!testMode) {
      startAudio().then((a) => {
        audio = a;
      });
    }
  }

  overlay.addEventListener('click', start);
  window.addEventListener('keydown', (e) => {
    if (started || !next) return;
    e.preventDefault();
    start();
  });
  $('again').addEventListener('click', async () => {
    if (!program && next) run(await next);
  });
  $('shot').addEventListener('click', screenshot);
  $('full').addEventListener('click', toggleFullScreen);

  layout();
  setInterval(feedSound, kFeedMs);
  load();
})();
