// The page's layouts, sound controls and issues, in chromium: nothing sticks out at any width and
// the display takes the largest size that fits; the sound controls are remembered; issue files
// show their name; what cannot be read is said so. (The phone, screen-reader and keyboard-only
// readers walk in every engine: engines/readers.js.)
// Used by browser_test.js: each check takes the browser, the site's address and check().
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// An issue file around a data file: the magic, the header, the section table, META and DATA.
function issueFile(meta, data, { version = 1, cut = 0, badCrc = false } = {}) {
  const crcTable = new Uint32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (b) => {
    let c = 0xffffffff;
    for (const x of b) c = crcTable[(c ^ x) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const sections = [['META', Buffer.from(meta, 'utf8')], ['DATA', data]];
  const head = 20 + sections.length * 16;
  const total = head + sections.reduce((n, [, b]) => n + b.length, 0);
  const out = Buffer.alloc(total);
  out.write('VELK-ISSUE\x1a\x00', 0, 'latin1');
  out.writeUInt16LE(version, 12);
  out.writeUInt16LE(sections.length, 14);
  out.writeUInt32LE(total, 16);
  let at = head;
  sections.forEach(([tag, b], i) => {
    out.write(tag, 20 + i * 16, 'latin1');
    out.writeUInt32LE(at, 24 + i * 16);
    out.writeUInt32LE(b.length, 28 + i * 16);
    out.writeUInt32LE((crc(b) ^ (badCrc && tag === 'META' ? 1 : 0)) >>> 0, 32 + i * 16);
    b.copy(out, at);
    at += b.length;
  });
  return cut ? out.subarray(0, total - cut) : out;
}

// The page's view of the display: the mirror's kind, entry and title, what it said last.
async function mirror(page) {
  return page.evaluate(() => ({ ...window.velkMirror,
    said: document.getElementById('announce').textContent }));
}

// Waits until the mirror satisfies `test` (a function of mirror()) and has stayed so for a
// moment (a screen slides in before its menu takes keys); null after `ms`.
async function until(page, test, ms) {
  const end = Date.now() + ms;
  let since = null;
  let last = '';
  for (;;) {
    const m = await mirror(page);
    const now = JSON.stringify(m);
    if (!test(m) || now !== last) since = null;
    else if (since === null) since = Date.now();
    else if (Date.now() - since >= 600) return m;
    last = now;
    if (Date.now() > end) return null;
    await sleep(100);
  }
}

// The view against the program's canvas: each of its pixels a whole block of a x b of the view,
// the same colour throughout (nothing smoothed, nothing left from an earlier frame).
async function viewIsSharp(page) {
  return page.evaluate(() => {
    const d = window.velkDisplay();
    const v = document.getElementById('view');
    const a = v.width / d.width;
    const b = v.height / d.height;
    if (!Number.isInteger(a) || !Number.isInteger(b)) return { a, b, differ: -1 };
    const want = d.getContext('2d').getImageData(0, 0, d.width, d.height).data;
    const got = v.getContext('2d').getImageData(0, 0, v.width, v.height).data;
    let differ = 0;
    for (let y = 0; y < v.height; ++y) {
      for (let x = 0; x < v.width; ++x) {
        const i = (y * v.width + x) * 4;
        const j = (Math.floor(y / b) * d.width + Math.floor(x / a)) * 4;
        if (got[i] !== want[j] || got[i + 1] !== want[j + 1] || got[i + 2] !== want[j + 2]) differ++;
      }
    }
    return { a, b, differ };
  });
}

// Nothing sticks out at any width from 320 px, and the display takes the largest size that
// fits: at 4:3, and drawn at a whole multiple so only the browser's last step smooths it.
async function layouts(browser, base, check) {
  const page = await browser.newPage();
  for (const [w, h] of [[320, 568], [390, 844], [844, 390], [800, 600], [1280, 800], [1920, 1080]]) {
    await page.setViewport({ width: w, height: h });
    await page.goto(base + '/');
    await page.waitForFunction(() => window.velkTiming.readyMs !== null, { timeout: 60000 });
    await page.click('#start');
    await page.waitForFunction(() => window.velkTiming.firstFrameMs !== null, { timeout: 30000 });
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await sleep(500);
    const got = await page.evaluate(() => {
      const v = document.getElementById('view');
      const d = document.documentElement;
      const r = v.getBoundingClientRect();
      const controls = document.getElementById('controls').getBoundingClientRect();
      return { cssW: r.width, cssH: r.height, left: r.left, right: r.right, bottom: controls.bottom,
        w: v.width, h: v.height, scrollW: d.scrollWidth, clientW: d.clientWidth,
        scrollH: d.scrollHeight, clientH: d.clientHeight, source: document.getElementById('display').width };
    });
    const what = `${w}x${h}: the display ${got.cssW}x${got.cssH} drawn ${got.w}x${got.h}`;
    check(got.scrollW <= got.clientW && got.scrollH <= got.clientH && got.left >= 0 && got.right <= w,
      `${what}, nothing overflows (${got.scrollW}x${got.scrollH})`);
    check(Math.abs(got.cssW / got.cssH - 4 / 3) < 0.01, `${what}, at 4:3`);
    check(got.w % got.source === 0 && got.h % 400 === 0 && got.w * 1.1 >= got.cssW && got.h * 1.1 >= got.cssH,
      `${what}, at a whole multiple of the program's pixels, the last step smoothed by at most a tenth up`);
    if (w >= 1280) check(got.cssW > 720 && got.cssH > 540, `${what}, larger than 720x540 on a large window`);
    // Once as it is, once after the parts a key changed.
    for (const moment of ['as drawn', 'after a key']) {
      if (moment === 'after a key') {
        await page.keyboard.press('ArrowDown');
        await sleep(300);
      }
      const sharp = await viewIsSharp(page);
      check(sharp.differ === 0, `${what}, ${moment}: each of the program's pixels a ${sharp.a}x${sharp.b} block ` +
        `of the view (${sharp.differ} differ)`);
    }
  }
  await page.close();
}

// Mute and volume, remembered between visits.
async function soundControls(browser, base, check) {
  const page = await browser.newPage();
  await page.goto(base + '/');
  await page.waitForFunction(() => window.velkTiming.readyMs !== null, { timeout: 60000 });
  await page.click('#mute');
  await page.evaluate(() => {
    const v = document.getElementById('volume');
    v.value = '35';
    v.dispatchEvent(new Event('input'));
  });
  await page.click('#mute');  // a moved volume sounds again: muted once more
  await page.reload();
  await page.waitForFunction(() => window.velkTiming.readyMs !== null, { timeout: 60000 });
  const got = await page.evaluate(() => ({ muted: document.getElementById('mute').getAttribute('aria-pressed'),
    volume: document.getElementById('volume').value }));
  check(got.muted === 'true' && got.volume === '35', `sound: mute and volume are remembered (${JSON.stringify(got)})`);
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// Issue files: told by their magic, their name on the page; opened from the disk or dropped;
// what is not an issue, or cannot be fetched, said so with what to do.
async function issues(browser, base, other, data, check) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-issues-'));
  try {
    const meta = 'name=The Test Quarterly\nnumber=5\ndate=2027-01\norganisers=the testers\n' +
      'description=a file made by the browser test\ndatafile=VELK-TWO.DAT\n';
    const cases = [
      { what: 'an issue file shows its name', file: issueFile(meta, data), name: 'quarterly.velk',
        want: { title: 'The Test Quarterly' } },
      { what: 'a cut issue file is said so', file: issueFile(meta, data, { cut: 100 }), name: 'cut.velk',
        want: { status: /cut.velk is cut short/ } },
      { what: 'a newer issue file is said so', file: issueFile(meta, data, { version: 9 }), name: 'new.velk',
        want: { status: /newer Velk/ } },
      { what: 'a damaged META is said so', file: issueFile(meta, data, { badCrc: true }), name: 'bad.velk',
        want: { status: /damaged/ } },
      { what: 'a picture is not an issue', file: Buffer.from('\x89PNG\r\n\x1a\nxxxxxxxx', 'latin1'),
        name: 'logo.png', want: { status: /logo.png is not a Velk issue: it is a PNG picture/ } },
      { what: 'a web page is not an issue', file: Buffer.from('<!doctype html><title>404</title>'),
        name: 'page.velk', want: { status: /not a Velk issue: it is a web page/ } },
      { what: 'an empty file is not an issue', file: Buffer.alloc(0), name: 'empty.velk',
        want: { status: /empty.velk is empty/ } },
    ];
    const page = await browser.newPage();
    page.on('pageerror', (e) => check(false, 'issues: no error in the page: ' + e.message));
    await page.goto(base + '/');
    await page.waitForFunction(() => window.velkTiming.readyMs !== null, { timeout: 60000 });
    const own = await page.evaluate(() => ({ issue: window.velkIssue, title: document.title,
      overlay: document.getElementById('issue-name').textContent }));
    check(own.issue.isIssueFile && own.issue.fileName === 'velk-two.velk' && own.issue.meta.name &&
      own.title === own.issue.meta.name && own.overlay === own.title,
    `issues: the site's own issue file is read, its name the page's title and on the start screen ("${own.title}")`);
    for (const c of cases) {
      await page.goto(base + '/');
      await page.waitForFunction(() => window.velkTiming.readyMs !== null, { timeout: 60000 });
      const file = path.join(dir, c.name);
      fs.writeFileSync(file, c.file);
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open-first')]);
      await chooser.accept([file]);
      await sleep(300);
      const got = await page.evaluate(() => ({ title: document.title,
        overlay: document.getElementById('issue-name').textContent,
        status: document.getElementById('status').textContent }));
      const ok = c.want.title ? got.title === c.want.title && got.overlay === c.want.title
        : c.want.status.test(got.status);
      check(ok, `issues: "Open an issue": ${c.what} (${JSON.stringify(got)})`);
    }
    // Dropped on a running issue: it ends, and the dropped one runs.
    await page.goto(base + '/');
    await page.waitForFunction(() => window.velkTiming.readyMs !== null, { timeout: 60000 });
    await page.click('#start');
    await until(page, (v) => v.kind === 'P', 30000);
    await page.keyboard.press('Enter');
    await until(page, (v) => v.kind === 'A', 20000);
    await page.evaluate((bytes) => {
      const dt = new DataTransfer();
      dt.items.add(new File([new Uint8Array(bytes)], 'OTHER.DAT'));
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
    }, [...data]);
    const m = await until(page, (v) => v.kind === 'P', 30000);
    const title = await page.evaluate(() => document.title);
    check(m !== null && title === 'OTHER.DAT', `issues: a data file dropped on the page runs in place of the one running (${title})`);
    await page.close();
    // ?issue= from a host that does not allow it, and one that does.
    const cors = [
      { what: 'a host that refuses the page says what it must send', url: `${other}/ISSUE.DAT`,
        want: /does not let this page read it.*Access-Control-Allow-Origin: http:\/\/127\.0\.0\.1:\d+/ },
      { what: 'a host that allows the page is read', url: `${other}/open/ISSUE.DAT`, want: /Press Enter/ },
    ];
    for (const c of cors) {
      const p = await browser.newPage();
      await p.goto(`${base}/?issue=${encodeURIComponent(c.url)}`);
      await p.waitForFunction(() => /Cannot|Press/.test(document.getElementById('status').textContent),
        { timeout: 60000 }).catch(() => {});
      const said = await p.evaluate(() => document.getElementById('status').textContent);
      check(c.want.test(said), `issues: ?issue= on another host: ${c.what} ("${said}")`);
      await p.close();
    }
    // A data file the program refuses: its reason on the page.
    const p = await browser.newPage();
    await p.goto(`${base}/?issue=/other/DAMAGED.DAT`);
    await p.waitForFunction(() => window.velkTiming.readyMs !== null, { timeout: 60000 });
    await p.click('#start');
    await p.waitForFunction(() => window.velkEnded !== null, { timeout: 30000 }).catch(() => {});
    const said = await p.evaluate(() => ({ message: document.getElementById('message').textContent,
      ended: window.velkEnded }));
    check(said.ended && said.ended.code !== 0 && said.ended.errors.length > 0 &&
      said.message.includes(said.ended.errors[0]),
    `issues: a data file the program refuses shows the program's reason on the page ("${said.message}")`);
    await p.close();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

module.exports = { layouts, soundControls, issues };
