// The browser edition in Debian's chromium: the page in test mode plays a key script on the
// virtual clock, and the canvas at each snap word equals the headless runner's PNG of the same
// moment, pixel for pixel. Then a reader's run on the real clock: the first key starts it, keys
// from the page's keyboard reach the magazine, the browser's own F1, F5 and Alt are kept out,
// Ctrl+F5 and the Screenshot button download the picture the window saves (the display at 4:3),
// and Esc ends the issue with nothing left in its folder and the final screen kept. Then the
// layouts, the sound controls and issue files (reader_checks.js). (The phone, screen-reader and
// keyboard-only readers walk in every engine: engines/readers.js.)
//   node browser_test.js SITE SCRIPTS SNAPS NAME...
// For each key script NAME (SCRIPTS/NAME.keys) SNAPS/NAME holds the headless runner's snapshots;
// SNAPS/reader those of the reader's moments (reader.keys). Exits 77 when chromium cannot start.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [site, scripts, snaps, ...runs] = process.argv.slice(2);
const readers = require('./reader_checks.js');
const { comparePixels, describe } = require('./pixels');
const { Server } = require('./server');
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-downloads-'));
const chromium = process.env.VELK_CHROMIUM || '/usr/bin/chromium';

let puppeteer;
try {
  puppeteer = require('puppeteer-core');
} catch (e) {
  console.log('skipped: puppeteer-core is not installed (make web installs it: npm ci in tests/web)');
  process.exit(77);
}

// Besides the site and the key scripts: the headless snapshots at /snaps/SCRIPT/, the page's
// downloads at /downloads/, another copy of the issue's data file at /other/ISSUE.DAT, a data
// file cut short at /other/DAMAGED.DAT.
function serve() {
  return new Server(site, scripts, (parts) => {
    const at = parts.join('/');
    if (parts[0] === 'snaps' && parts.length === 3) return path.join(snaps, parts[1], parts[2]);
    if (parts[0] === 'downloads' && parts.length === 2) return path.join(downloads, parts[1]);
    if (at === 'other/ISSUE.DAT') return path.join(site, 'VELK-TWO.DAT');
    if (at === 'other/DAMAGED.DAT') {
      const data = fs.readFileSync(path.join(site, 'VELK-TWO.DAT'));
      return { data: data.subarray(0, data.length >> 1) };
    }
    return null;
  });
}

// Another host (another origin): the issue's data file at /ISSUE.DAT without the header that
// lets other pages read it, and at /open/ISSUE.DAT with it.
function serveOther() {
  const server = http.createServer((req, res) => {
    const headers = { 'Content-Type': 'application/octet-stream' };
    if (req.url === '/open/ISSUE.DAT') headers['Access-Control-Allow-Origin'] = '*';
    else if (req.url !== '/ISSUE.DAT') {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, headers);
    res.end(fs.readFileSync(path.join(site, 'VELK-TWO.DAT')));
  });
  return new Promise((resolve) => server.listen(0, 'localhost', () => resolve(server)));
}

async function launch(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  try {
    return await puppeteer.launch({ executablePath: chromium, headless: true, args,
      userDataDir: profile, protocolTimeout: 180000 });
  } catch (e) {
    console.log(`skipped: chromium cannot start (${chromium}): ${e.message.split('\n')[0]}`);
    process.exit(77);
  }
}

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok: ' : 'FAILED: ') + what);
  if (!ok) failures++;
}

// The canvas now (`fromCanvas`), or the snapshot the page kept as `name`, against the headless
// PNG `name`: the number of pixels that differ, or why they cannot be compared.
async function compareWithSnapshot(page, run, name, fromCanvas) {
  return page.evaluate(comparePixels, fromCanvas ? { canvas: true } : { kept: name },
    { url: '/snaps/' + run + '/' + name + '.png' }, false);
}

// The downloaded picture `name` against the display at 4:3 as the window saves it: 540 rows, row
// y showing line y * 400 / 540 of the 720x400 display (the headless PNG `run`/`snap`, or the
// canvas as it is now when `run` is null).
async function compareAt43(page, name, run, snap) {
  return page.evaluate(comparePixels, { url: '/downloads/' + name },
    run ? { url: '/snaps/' + run + '/' + snap + '.png' } : { canvas: true }, true);
}

// The next file the page downloads, once it is complete; null after `ms`.
async function nextDownload(ms) {
  const seen = new Set(fs.readdirSync(downloads));
  const until = Date.now() + ms;
  while (Date.now() < until) {
    const fresh = fs.readdirSync(downloads).filter((f) => !seen.has(f) && !f.endsWith('.crdownload'));
    if (fresh.length) return fresh[0];
    await new Promise((done) => setTimeout(done, 100));
  }
  return null;
}

// The canvas comes to equal the headless snapshot `name` within `ms`.
async function shows(page, name, ms) {
  const until = Date.now() + ms;
  let r;
  do {
    r = await compareWithSnapshot(page, 'reader', name, true);
    if (r.differ === 0) return { ok: true, text: '' };
    await new Promise((done) => setTimeout(done, 100));
  } while (Date.now() < until);
  if (process.env.VELK_TEST_KEEP) {
    const url = await page.evaluate(() => window.velkDisplay().toDataURL());
    const file = path.join(process.env.VELK_TEST_KEEP, name + '-canvas.png');
    fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
  }
  return { ok: false, text: describe(r) };
}

// The key script `run` in test mode: every snap word's canvas against the headless PNG.
async function scripted(browser, base, run) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => check(false, 'no error in the page: ' + e.message));
  await page.goto(`${base}/?keys=/keys/${run}.keys`);
  await page.waitForFunction(() => window.velkTiming.readyMs !== null, { timeout: 60000 });
  await page.click('#overlay');
  await page.waitForFunction(() => window.velkEnded !== null, { timeout: 150000 });
  const names = fs.readdirSync(path.join(snaps, run)).filter((f) => f.endsWith('.png'))
    .map((f) => f.slice(0, -4)).sort();
  for (const name of names) {
    const r = await compareWithSnapshot(page, run, name, false);
    check(r.differ === 0, `${run}: canvas at "${name}" equals the headless snapshot` + describe(r));
  }
  const ended = await page.evaluate(() => window.velkEnded);
  check(ended.code === 0, `${run}: the scripted run ends with exit code 0 (${ended.code})`);
  await page.close();
}

// ?issue=URL: another issue's data file is read from there; one that is not there is said so,
// and the magazine is not offered.
async function otherIssues(browser, base) {
  let page = await browser.newPage();
  page.on('pageerror', (e) => check(false, 'no error in the page: ' + e.message));
  await page.goto(`${base}/?issue=/other/ISSUE.DAT`);
  await page.waitForFunction(() => window.velkTiming.readyMs !== null, { timeout: 60000 });
  await page.click('#overlay');
  let r = await shows(page, 'reader-intro', 20000);
  check(r.ok, '?issue=URL reads the data file from there' + r.text);
  await page.close();
  page = await browser.newPage();
  await page.goto(`${base}/?issue=/other/MISSING.DAT`);
  await page.waitForFunction(() => /Cannot/.test(document.getElementById('status').textContent),
    { timeout: 60000 }).catch(() => {});
  const said = await page.evaluate(() => ({
    status: document.getElementById('status').textContent,
    start: !document.getElementById('start').disabled,
  }));
  check(/Cannot load the magazine: .*MISSING\.DAT.*404/.test(said.status) && !said.start,
    `a data file that is not there is said so and not started (${JSON.stringify(said)})`);
  await page.close();
}

async function reader(browser, base) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => check(false, 'no error in the page: ' + e.message));
  await page.goto(base + '/');
  await page.waitForFunction(() => window.velkTiming.readyMs !== null, { timeout: 60000 });
  // The first key only starts the magazine.
  await page.keyboard.press('Space');
  let r;
  await page.waitForFunction(() => window.velkTiming.firstFrameMs !== null, { timeout: 30000 });
  r = await shows(page, 'reader-intro', 20000);
  check(r.ok, 'the intro picture shows after the start key' + r.text);
  // The browser's own keys stay out while the magazine has them.
  await page.evaluate(() => {
    const seen = {};
    const note = (e) => { seen[e.code + (e.altKey ? '+alt' : '')] = e.defaultPrevented; };
    window.addEventListener('keydown', note);
    window.velkNoteKeys = () => { window.removeEventListener('keydown', note); return seen; };
  });
  await page.keyboard.press('Enter');
  r = await shows(page, 'reader-title', 20000);
  check(r.ok, 'Enter leads to the title screen' + r.text);
  await page.keyboard.press('Enter');
  r = await shows(page, 'reader-menu', 20000);
  check(r.ok, 'Enter leads to the main menu' + r.text);
  await page.keyboard.down('Control');
  await page.keyboard.press('F5');
  await page.keyboard.up('Control');
  let shot = await nextDownload(20000);
  check(shot !== null && /^velk-\d{8}-\d{6}-4x3\.png$/.test(shot),
    `Ctrl+F5 downloads a screenshot (${shot})`);
  if (shot) {
    r = await compareAt43(page, shot, 'reader', 'reader-menu');
    check(r.differ === 0, 'the screenshot is the main menu at 4:3, as the window saves it' + describe(r));
  }
  await page.keyboard.press('F5');
  await page.keyboard.down('Alt');
  await page.keyboard.up('Alt');
  await page.keyboard.press('F1');
  r = await shows(page, 'reader-help', 20000);
  check(r.ok, 'F1 shows the key help' + r.text);
  const seen = await page.evaluate(() => window.velkNoteKeys());
  check(seen.F5 === true && seen.F1 === true && seen['AltLeft+alt'] === true,
    `F1, F5 and Alt are kept from the browser (${JSON.stringify(seen)})`);
  await page.keyboard.press('Escape');  // the help screen
  await page.keyboard.press('Escape');  // the issue ends: the closing screen, then any key
  r = await shows(page, 'reader-closing', 20000);
  check(r.ok, 'Esc in the main menu shows the closing screen' + r.text);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.velkEnded !== null, { timeout: 30000 });
  const ended = await page.evaluate(() => window.velkEnded);
  check(ended.code === 0 && ended.left.length === 1 && ended.left[0] === 'VELK-TWO.DAT',
    `Esc ends the issue with only the data file left (${JSON.stringify(ended.left)}, exit ${ended.code})`);
  check(/Velk/.test(ended.screen), 'the final screen is the start-up screen');
  check(await page.evaluate(() => !document.getElementById('again').hidden), '"Read again" is offered');
  await page.click('#shot');
  shot = await nextDownload(20000);
  r = shot ? await compareAt43(page, shot, null, null) : { why: 'no download' };
  check(r.differ === 0, 'after the end the Screenshot button saves the final screen at 4:3' + describe(r));
  await page.click('#again');
  r = await shows(page, 'reader-intro', 20000);
  check(r.ok, '"Read again" starts the issue again' + r.text);
  await page.close();
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-chromium-'));
  const server = serve();
  const base = await server.start();
  const otherServer = await serveOther();
  const other = `http://localhost:${otherServer.address().port}`;
  const browser = await launch(profile);
  const only = process.env.VELK_TEST_ONLY;  // a name of the checks below, to run it alone
  try {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const data = fs.readFileSync(path.join(site, 'VELK-TWO.DAT'));
    const all = {
      scripted: async () => { for (const run of runs) await scripted(browser, base, run); },
      reader: () => reader(browser, base),
      otherIssues: () => otherIssues(browser, base),
      layouts: () => readers.layouts(browser, base, check),
      soundControls: () => readers.soundControls(browser, base, check),
      issues: () => readers.issues(browser, base, other, data, check),
    };
    for (const [name, run] of Object.entries(all)) if (!only || only === name) await run();
  } catch (e) {
    check(false, 'the browser test ran through: ' + e.message);
  } finally {
    await browser.close();
    await server.stop();
    otherServer.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(downloads, { recursive: true, force: true });
  }
  process.exit(failures ? 1 : 0);
})();
