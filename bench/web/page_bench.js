// The browser edition's budgets, measured in Debian's chromium against the site make web leaves:
// what the whole page transfers gzipped, the time from navigation to ready, from the start click
// to the first frame, and how busy the page's main thread is while the main menu idles with its
// music and while an article glows.
//   NODE_PATH=tests/web/node_modules node bench/web/page_bench.js [SITE]   (default build-web/site)
//   VELK_BENCH_SHOTS=DIR keeps a screenshot of the menu and of the article measured.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const site = process.argv[2] || 'build-web/site';
const runs = 5;

function serve() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.css': 'text/css', '.svg': 'image/svg+xml' };
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://x').pathname) || 'index.html';
    fs.readFile(path.join(site, name), (err, data) => {
      if (err) {
        res.writeHead(404);
        return res.end();
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream',
        'Content-Length': data.length, 'Cache-Control': 'no-store' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Presses `key` until the display's text matches `want`, waiting after each press for the text
// to change (the start-up takes as long as it takes on a loaded machine); throws after `ms`.
async function pressUntil(page, key, want, ms) {
  const screen = () => page.evaluate(() => window.velkScreen());
  const until = Date.now() + ms;
  for (;;) {
    const before = await screen();
    if (want.test(before)) return;
    if (Date.now() > until) throw new Error(`the display never showed ${want}`);
    await page.keyboard.press(key);
    const pressed = Date.now();
    while ((await screen()) === before && Date.now() - pressed < 3000) await sleep(100);
    await sleep(300);
  }
}

// The main thread's share of wall time spent in tasks over `ms`.
async function busy(page, ms) {
  const before = await page.metrics();
  const t0 = Date.now();
  await sleep(ms);
  const after = await page.metrics();
  return (100 * (after.TaskDuration - before.TaskDuration)) / ((Date.now() - t0) / 1000);
}

(async () => {
  let total = 0;
  console.log('transfer (gzip -9 of each file):');
  for (const f of fs.readdirSync(site).sort()) {
    const raw = fs.readFileSync(path.join(site, f));
    const gz = zlib.gzipSync(raw, { level: 9 }).length;
    total += gz;
    console.log(`  ${f.padEnd(16)} ${String(raw.length).padStart(8)} B raw ${String(gz).padStart(8)} B gzip`);
  }
  console.log(`  whole page: ${(total / 1024).toFixed(0)} KB gzip (budget 450 KB)`);

  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-bench-'));
  // Stopped by hand or by a timeout, the run still takes its browser profile with it.
  for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    process.on(signal, () => {
      fs.rmSync(profile, { recursive: true, force: true });
      process.exit(1);
    });
  }
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.VELK_CHROMIUM || '/usr/bin/chromium',
    args, userDataDir: profile });
  try {
    const ready = [], first = [];
    let page;
    for (let i = 0; i < runs; ++i) {
      if (page) await page.close();
      page = await browser.newPage();
      await page.goto(base);
      await page.waitForFunction(() => window.velkTiming.readyMs !== null);
      ready.push(await page.evaluate(() => window.velkTiming.readyMs));
      await page.click('#overlay');
      await page.waitForFunction(() => window.velkTiming.firstFrameMs !== null);
      first.push(await page.evaluate(() => window.velkTiming.firstFrameMs - window.velkTiming.startMs));
    }
    console.log(`ready after navigation: ${median(ready).toFixed(0)} ms (median of ${runs}; budget 100 ms)`);
    console.log(`first frame after the start click: ${median(first).toFixed(0)} ms (budget 30 ms)`);
    // The last page runs on: through the start-up, the intro and the title to the main menu,
    // then into an article.
    await pressUntil(page, 'Enter', /Introduction/, 60000);
    await sleep(2000);
    const sound0 = await page.evaluate(() => window.velkTiming.soundSamples);
    if (process.env.VELK_BENCH_SHOTS) await page.screenshot({ path: process.env.VELK_BENCH_SHOTS + '/menu.png' });
    const idle = await busy(page, 10000);
    const sound1 = await page.evaluate(() => window.velkTiming.soundSamples);
    console.log(`main thread busy, main menu idling with music: ${idle.toFixed(1)} % (budget 3 %; ` +
      `${((sound1 - sound0) / 10).toFixed(0)} samples/s of sound rendered)`);
    for (const k of ['ArrowDown', 'ArrowDown', 'ArrowDown']) {
      await page.keyboard.press(k);
      await sleep(400);
    }
    // The articles' list, then the first article.
    const menu = await page.evaluate(() => window.velkScreen());
    await pressUntil(page, 'Enter', { test: (t) => t !== menu && t !== '' }, 30000);
    const list = await page.evaluate(() => window.velkScreen());
    await pressUntil(page, 'Enter', { test: (t) => t !== list && t !== '' }, 30000);
    await sleep(2000);
    if (process.env.VELK_BENCH_SHOTS) await page.screenshot({ path: process.env.VELK_BENCH_SHOTS + '/article.png' });
    const glow = await busy(page, 10000);
    console.log(`main thread busy, article glowing: ${glow.toFixed(1)} % (budget 6 %)`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
