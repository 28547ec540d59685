// The walk every engine takes, through a driver (open, run, press, click, viewport, tap, swipe,
// accessibleAs, accessibleTexts; puppeteer_driver.js, webdriver_driver.js):
//   - the key scripts in the page's test mode (?keys=URL: the virtual clock): the canvas at each
//     snap word equals the headless runner's PNG of the same moment, pixel for pixel;
//   - a reader on the real clock: Enter on the start button starts the issue, Enter leads through
//     the intro and the title to the menu, the sound starts, F1 and F5 stay with the magazine, Esc
//     ends it with nothing left behind, Enter on "Read again" starts it again;
//   - a keyboard-only reader, a screen reader and a phone reader (readers.js);
//   - the self-contained file opened from the disk, alone in its folder: the same start, with
//     sound, and nothing fetched over a network; a copy saved in another encoding says so;
//   - the served site after a first visit with its host gone: the service worker serves it; a
//     changed site replaces what it kept.
// The real-clock parts wait for what the display shows, never for a fixed time.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Server } = require('../server');
const { comparePixels, describe } = require('../pixels');
const readers = require('./readers');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class Walk {
  constructor(driver, engine, env) {
    this.driver = driver;
    this.engine = engine;
    this.env = env;  // site, scripts, snaps, single, workerScript, workerTemplate, runs, sound
    this.failures = 0;
    this.pngs = new Map();
  }

  check(ok, what) {
    console.log(`${ok ? 'ok' : 'FAILED'}: ${this.engine}: ${what}`);
    if (!ok) this.failures++;
  }

  png(run, name) {
    const file = path.join(this.env.snaps, run, name + '.png');
    if (!this.pngs.has(file))
      this.pngs.set(file, 'data:image/png;base64,' + fs.readFileSync(file).toString('base64'));
    return this.pngs.get(file);
  }

  // FN in the page until it gives something true; null after MS.
  async until(fn, ms, ...args) {
    const end = Date.now() + ms;
    for (;;) {
      let v = null;
      try {
        v = await this.driver.run(fn, ...args);
      } catch (e) {
        // a page still loading: asked again
      }
      if (v) return v;
      if (Date.now() > end) return null;
      await sleep(100);
    }
  }

  async ready(what) {
    const ok = await this.until(() => window.velkTiming && window.velkTiming.readyMs !== null, 60000);
    if (!ok) {
      const status = await this.driver.run(() => {
        const s = document.getElementById('status');
        return s ? s.textContent : document.body.textContent.slice(0, 200);
      }).catch((e) => e.message);
      this.check(false, `${what}: the page gets ready (it says "${status}")`);
    }
    return ok;
  }

  // The canvas comes to equal the reader's snapshot NAME.
  async shows(name, what) {
    const end = Date.now() + 20000;
    let r;
    for (;;) {
      r = await this.driver.run(comparePixels, { canvas: true }, { url: this.png('reader', name) }, false)
        .catch((e) => ({ why: e.message }));
      if (r.differ === 0 || Date.now() > end) break;
      await sleep(100);
    }
    this.check(r.differ === 0, what + describe(r));
    return r.differ === 0;
  }

  // The sound runs: the page renders it as the audio clock goes, past the first lead it
  // renders at once (0.2 s), to half a second more.
  async sound(what) {
    if (this.env.sound) {
      console.log(`skipped: ${this.engine}: ${what}: the sound starts (${this.env.sound})`);
      return;
    }
    const ok = await this.until(() => window.velkTiming.soundSamples > 0.7 * 44100, 20000);
    const samples = await this.driver.run(() => window.velkTiming.soundSamples).catch(() => null);
    this.check(ok !== null, `${what}: the sound starts (${samples} samples rendered)`);
  }

  async scripted(base, run) {
    await this.driver.open(`${base}/?keys=/keys/${run}.keys`);
    if (!(await this.ready(run))) return;
    await this.driver.click('#overlay');
    const ended = await this.until(() => window.velkEnded, 150000);
    this.check(ended !== null, `${run}: the scripted run ends`);
    if (!ended) return;
    const names = fs.readdirSync(path.join(this.env.snaps, run)).filter((f) => f.endsWith('.png'))
      .map((f) => f.slice(0, -4)).sort();
    for (const name of names) {
      const r = await this.driver.run(comparePixels, { kept: name }, { url: this.png(run, name) }, false);
      this.check(r.differ === 0, `${run}: the canvas at "${name}" equals the headless snapshot` + describe(r));
    }
    this.check(ended.code === 0, `${run}: the scripted run ends with exit code 0 (${ended.code})`);
  }

  // The start button (clicked, or KEY on it: it has the focus) starts the issue; Enter, Enter:
  // the intro, the title, the menu.
  async start(what, key) {
    if (key) await this.driver.press(key);
    else await this.driver.click('#start');
    return (await this.shows('reader-intro', `${what}: the intro picture shows after the start`)) &&
      (await this.driver.press('Enter'), await this.shows('reader-title', `${what}: Enter leads to the title`)) &&
      (await this.driver.press('Enter'), await this.shows('reader-menu', `${what}: Enter leads to the menu`));
  }

  async reader(base) {
    await this.driver.open(base + '/');
    if (!(await this.ready('reader'))) return;
    if (!(await this.start('reader', 'Enter'))) return;
    await this.sound('reader');
    await this.driver.press('F5');
    await this.driver.press('F1');
    await this.shows('reader-help', 'reader: F5 and F1 stay with the magazine: F1 shows the key help');
    await this.driver.press('Escape');
    await this.driver.press('Escape');
    await this.shows('reader-closing', 'reader: Esc in the menu shows the closing screen');
    await this.driver.press('Enter');
    const ended = await this.until(() => window.velkEnded, 30000);
    const left = ended ? ended.left.filter((n) => !/\.(dat|velk)$/i.test(n)) : null;
    this.check(ended !== null && ended.code === 0 && left.length === 0,
      `reader: Esc ends the issue with nothing left behind (${JSON.stringify(ended)})`);
    if (!ended) return;
    // The button has the focus: Enter on it.
    const focus = await this.driver.run(() => document.activeElement.id);
    await this.driver.press('Enter');
    await this.shows('reader-intro', `reader: Enter on "Read again" (the focus is on ${focus}) starts the issue again`);
  }

  // The self-contained file alone in a folder of its own, from the disk.
  async singleFile() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-single-'));
    try {
      const file = path.join(folder, path.basename(this.env.single));
      fs.copyFileSync(this.env.single, file);
      await this.driver.open('file://' + file);
      if (!(await this.ready('the self-contained file'))) return;
      if (!(await this.start('the self-contained file'))) return;
      await this.sound('the self-contained file');
      const fetched = await this.driver.run(() => performance.getEntriesByType('resource')
        .map((e) => e.name).filter((n) => !/^(blob|data):/.test(n)));
      this.check(fetched.length === 0, `the self-contained file fetches nothing (${JSON.stringify(fetched)})`);
      // Saved again in another encoding (as an editor that took it for Latin-1 would): said so.
      const damaged = path.join(folder, 'damaged.html');
      fs.writeFileSync(damaged, Buffer.from(fs.readFileSync(file).toString('latin1'), 'utf8'));
      await this.driver.open('file://' + damaged);
      const said = await this.until(() => {
        const s = document.getElementById('status');
        return s && /damaged/.test(s.textContent) ? s.textContent : null;
      }, 30000);
      this.check(said !== null, `a self-contained file saved in another encoding says it is damaged (${said})`);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }

  // The served site once visited, then with its host gone, then changed.
  async offline() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-site-'));
    const server = new Server(folder, this.env.scripts);
    try {
      fs.cpSync(this.env.site, folder, { recursive: true });
      // Another issue beside the site (a copy of its own), fetched before the worker is there:
      // kept all the same.
      const own = ['velk-two.velk', 'VELK-TWO.DAT'].find((n) => fs.existsSync(path.join(folder, n)));
      const beside = 'beside' + path.extname(own).toLowerCase();
      fs.copyFileSync(path.join(folder, own), path.join(folder, beside));
      const base = await server.start();
      await this.driver.open(`${base}/?issue=${beside}`);
      if (!(await this.ready('the first visit'))) return;
      const version = (dir) => /const kVersion = "([0-9a-f]+)"/.exec(
        fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8'))[1];
      const kept = (v) => this.until(async (want) => {
        const reg = await navigator.serviceWorker.getRegistration();
        const names = await caches.keys();
        return reg && reg.active && names.length === 1 && names[0] === want ? names : null;
      }, 60000, 'velk-' + v);
      this.check((await kept(version(folder))) !== null,
        'the first visit leaves the site kept by its service worker');
      // Files beside the site the page asked for, and the answer that there is no such file.
      fs.copyFileSync(path.join(folder, 'VELK-TWO.DAT'), path.join(folder, 'beside.dat'));
      const probe = () => this.until(async () => {
        if (!navigator.serviceWorker.controller) return null;
        return Promise.all(['beside2.dat', 'missing.dat'].map((n) => fetch(n).then(
          async (r) => `${r.status} ${(await r.arrayBuffer()).byteLength}`, (e) => 'no answer: ' + e.message)));
      }, 30000);
      fs.copyFileSync(path.join(folder, own), path.join(folder, 'beside2.dat'));
      const online = await probe();
      await server.stop();
      await this.driver.open(`${base}/?issue=${beside}`);
      if (!(await this.ready('the host gone'))) return;
      const offline = await probe();
      this.check(online && online[0].startsWith('200 ') && online[1].startsWith('404 ') &&
        JSON.stringify(offline) === JSON.stringify(online),
        `with the host gone, files beside the site are answered as the host answered them ` +
        `(${JSON.stringify(online)}, then ${JSON.stringify(offline)})`);
      await this.driver.click('#start');
      await this.shows('reader-intro', 'the host gone: the issue the first visit fetched starts from what the service worker kept');
      // The site changes: the next visit brings the new version, and the one after shows it.
      const index = path.join(folder, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(/<\/body>/i, '<p>the next version</p>$&'));
      const listed = /const kFiles = (\{[^}]*\});/.exec(fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8'));
      execFileSync('python3', [this.env.workerScript, this.env.workerTemplate, folder,
        ...Object.keys(JSON.parse(listed[1]))]);
      await server.start();
      await this.driver.open(base + '/');
      this.check((await kept(version(folder))) !== null,
        'a changed site replaces the kept version with the new one');
      await this.driver.open(base + '/');
      const now = await this.until(() => document.body && document.body.textContent.includes('the next version'), 20000);
      this.check(now !== null, 'the visit after a change shows the changed page');
    } finally {
      await server.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }

  async all() {
    const server = new Server(this.env.site, this.env.scripts);
    const base = await server.start();
    const parts = [
      ...this.env.runs.map((run) => [run, () => this.scripted(base, run)]),
      ['reader', () => this.reader(base)],
      ['keyboard', () => readers.keyboard(this, base)],
      ['screen reader', () => readers.screenReader(this, base)],
      ['phone', () => readers.phone(this, base)],
      ['the self-contained file', () => this.singleFile()],
      ['offline', () => this.offline()],
    ];
    const only = process.env.VELK_TEST_ONLY;  // a name of the parts below, to take it alone
    try {
      for (const [name, part] of parts) {
        if (only && only !== name) continue;
        const t0 = Date.now();
        try {
          await part();
        } catch (e) {
          this.check(false, `${name} ran through: ${e.message}`);
        }
        console.log(`time: ${this.engine}: ${name}: ${((Date.now() - t0) / 1000).toFixed(1)} s`);
      }
      for (const e of this.driver.errors) this.check(false, 'no error in the page: ' + e);
    } finally {
      await server.stop();
    }
    return this.failures;
  }
}

module.exports = { Walk };
