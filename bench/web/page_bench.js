// The browser edition's budgets, measured in Debian's chromium against the site make web leaves:
// what the whole page transfers gzipped and what the self-contained file weighs, the time from
// navigation to ready (a first visit, and a later one the service worker answers; the
// self-contained file from the disk), from the start click to the first frame, and how busy the
// page's main thread is while the main menu idles with its music and while an article glows,
// with the rest of the page's renderer (its other threads), the GPU process and the others.
//   NODE_PATH=tests/web/node_modules node bench/web/page_bench.js [SITE [SINGLE_FILE]]
//   (default build-web/site and build-web/velk-two.html)
//   VELK_BENCH_SHOTS=DIR keeps a screenshot of the menu and of the article measured.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const site = process.argv[2] || 'build-web/site';
const single = process.argv[3] || path.join(path.dirname(site), 'velk-two.html');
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

// The CPU seconds of every thread of the browser's processes, by process and thread name (the
// threads of one name added up), from /proc: the processes from the browser itself.
const kTick = 100;  // USER_HZ: /proc counts CPU time in these
async function cpuTimes(session) {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  const times = new Map();
  for (const { type, id } of processInfo) {
    let tasks = [];
    try {
      tasks = fs.readdirSync(`/proc/${id}/task`);
    } catch (e) {
      continue;  // gone meanwhile
    }
    for (const tid of tasks) {
      try {
        const stat = fs.readFileSync(`/proc/${id}/task/${tid}/stat`, 'utf8');
        // The main thread keeps the program's name; the others are named for their job.
        const name = tid === String(id) ? 'main'
          : stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')).replace(/[0-9]+$/, '');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const seconds = (Number(fields[11]) + Number(fields[12])) / kTick;  // utime + stime
        const key = `${type}\t${id}\t${name}`;
        times.set(key, (times.get(key) || 0) + seconds);
      } catch (e) {
        // a thread that ended meanwhile
      }
    }
  }
  return times;
}

// The main thread's share of wall time spent in tasks over `ms` (the page's own count), and every
// process's and thread's share of one core over the same time.
async function busy(page, session, ms) {
  const before = await page.metrics();
  const cpu0 = await cpuTimes(session);
  const t0 = Date.now();
  await sleep(ms);
  const after = await page.metrics();
  const cpu1 = await cpuTimes(session);
  const wall = (Date.now() - t0) / 1000;
  const threads = [];
  for (const [key, t] of cpu1) {
    const [type, pid, name] = key.split('\t');
    threads.push({ type, pid, name, percent: (100 * (t - (cpu0.get(key) || 0))) / wall });
  }
  return { main: (100 * (after.TaskDuration - before.TaskDuration)) / wall, threads };
}

// The threads' figures: the page's renderer (the busiest one) thread by thread, then the GPU
// process and the rest by process.
function describeThreads(threads) {
  const sum = (list) => list.reduce((a, t) => a + t.percent, 0);
  const pids = new Map();
  for (const t of threads) {
    const k = t.type + ' ' + t.pid;
    pids.set(k, (pids.get(k) || []).concat([t]));
  }
  const renderers = [...pids.entries()].filter(([k]) => k.startsWith('renderer '))
    .sort((a, b) => sum(b[1]) - sum(a[1]));
  const lines = [];
  const list = (ts) => ts.filter((t) => t.percent >= 0.05).sort((a, b) => b.percent - a.percent)
    .map((t) => `${t.name} ${t.percent.toFixed(1)}`).join(', ');
  if (renderers.length) {
    const [, ts] = renderers[0];
    lines.push(`    the page's renderer process: ${sum(ts).toFixed(1)} % of a core (${list(ts)})`);
  }
  const byType = new Map();
  for (const [k, ts] of pids) {
    if (renderers.length && k === renderers[0][0]) continue;
    const type = k.split(' ')[0];
    byType.set(type, (byType.get(type) || []).concat(ts));
  }
  for (const [type, ts] of [...byType.entries()].sort()) {
    const what = type === 'renderer' ? 'other renderers' : `the ${type} process${type === 'utility' ? 'es' : ''}`;
    lines.push(`    ${what}: ${sum(ts).toFixed(1)} % of a core (${list(ts) || 'idle'})`);
  }
  return lines.join('\n');
}

// What the page transfers, gzip'ed as a host that compresses sends it: every file of the site
// but the issues the page did not fetch (FETCHED: the names it did), such as a bare data file
// beside the issue file, which are listed but not counted. Then the self-contained file.
function weights(fetched) {
  let total = 0;
  let totalRaw = 0;
  const weigh = (file) => {
    const raw = fs.readFileSync(file);
    return [raw.length, zlib.gzipSync(raw, { level: 9 }).length];
  };
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  console.log('transfer (gzip -9 of each file):');
  for (const f of fs.readdirSync(site).sort()) {
    const [raw, gz] = weigh(path.join(site, f));
    const counted = !/\.(dat|velk)$/i.test(f) || fetched.has(f);
    if (counted) {
      total += gz;
      totalRaw += raw;
    }
    console.log(`  ${f.padEnd(18)} ${String(raw).padStart(8)} B raw ${String(gz).padStart(8)} B gzip` +
      (counted ? '' : '   (not fetched by the page)'));
  }
  console.log(`  whole page: ${kb(totalRaw)} raw, ${kb(total)} gzip (budget 393 KB gzip)`);
  if (fs.existsSync(single)) {
    const [raw, gz] = weigh(single);
    console.log(`  the self-contained file (${path.basename(single)}): ${kb(raw)} raw, ${kb(gz)} gzip ` +
      `(budget ${kb(total * 1.1)}: the whole page's gzip and 10 %)`);
  }
}

(async () => {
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
  const session = await browser.target().createCDPSession();
  try {
    // Later visits: the service worker answers for the site (kept by a first visit).
    const again = [];
    let page = await browser.newPage();
    await page.goto(base);
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready) && (await caches.keys()).length > 0,
      { timeout: 60000 });
    for (let i = 0; i < runs; ++i) {
      await page.close();
      page = await browser.newPage();
      await page.goto(base);
      await page.waitForFunction(() => window.velkTiming.readyMs !== null);
      again.push(await page.evaluate(() => window.velkTiming.readyMs));
    }
    const fromDisk = [];
    if (fs.existsSync(single)) {
      for (let i = 0; i < runs; ++i) {
        await page.close();
        page = await browser.newPage();
        await page.goto('file://' + path.resolve(single));
        await page.waitForFunction(() => window.velkTiming && window.velkTiming.readyMs !== null);
        fromDisk.push(await page.evaluate(() => window.velkTiming.readyMs));
      }
    }
    // First visits, the service worker bypassed (as a reader's first visit has none).
    const ready = [], first = [];
    for (let i = 0; i < runs; ++i) {
      await page.close();
      page = await browser.newPage();
      await page.setBypassServiceWorker(true);
      await page.goto(base);
      await page.waitForFunction(() => window.velkTiming.readyMs !== null);
      ready.push(await page.evaluate(() => window.velkTiming.readyMs));
      if (i === 0) {
        weights(new Set(await page.evaluate(() => performance.getEntriesByType('resource')
          .map((e) => new URL(e.name).pathname.split('/').pop()))));
      }
      await page.click('#start');
      await page.waitForFunction(() => window.velkTiming.firstFrameMs !== null);
      first.push(await page.evaluate(() => window.velkTiming.firstFrameMs - window.velkTiming.startMs));
    }
    console.log(`ready after navigation: ${median(ready).toFixed(0)} ms (median of ${runs}; budget 100 ms)`);
    console.log(`  a later visit, from the service worker: ${median(again).toFixed(0)} ms`);
    if (fromDisk.length)
      console.log(`  the self-contained file from the disk: ${median(fromDisk).toFixed(0)} ms`);
    console.log(`first frame after the start click: ${median(first).toFixed(0)} ms (budget 50 ms)`);
    // The last page runs on: through the start-up, the intro and the title to the main menu,
    // then into an article.
    await pressUntil(page, 'Enter', /Introduction/, 60000);
    await sleep(2000);
    const sound0 = await page.evaluate(() => window.velkTiming.soundSamples);
    if (process.env.VELK_BENCH_SHOTS) await page.screenshot({ path: process.env.VELK_BENCH_SHOTS + '/menu.png' });
    const idle = await busy(page, session, 10000);
    const sound1 = await page.evaluate(() => window.velkTiming.soundSamples);
    console.log(`main thread busy, main menu idling with music: ${idle.main.toFixed(1)} % (budget 2.5 %; ` +
      `${((sound1 - sound0) / 10).toFixed(0)} samples/s of sound rendered)`);
    console.log(describeThreads(idle.threads));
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
    const glow = await busy(page, session, 10000);
    console.log(`main thread busy, article glowing: ${glow.main.toFixed(1)} % (budget 20 %)`);
    console.log(describeThreads(glow.threads));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
