// The readers' walks every engine takes (walk.js runs them), through its driver:
//   - a phone reader: a phone's viewport, portrait then landscape, touch only: the touch bar and
//     gestures from the start through every section, an article, a picture, a tall screen, Esc,
//     the final screen and "Read again", nothing sticking out;
//   - a screen reader: the display keeps its label, the text mirror is a named region, the
//     highlighted entry and its title and an article's lines as the reader pages go to a polite
//     live region; the text in the accessibility tree where the driver reads it, else in the
//     mirror;
//   - a keyboard-only reader: the start screen starts on Space and leaves the browser's keys
//     alone, Tab and Shift+Tab go from the display to the page's buttons, with a visible focus,
//     and back, the volume takes the arrows.
// Each waits for what the page says it shows (the mirror, once the page has told it), never
// for a fixed time.
'use strict';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const mainMenu = ['Introduction', 'Interviews', 'Pack Reviews', 'Articles', 'Top Ansiz'];

// In the page: the mirror's kind, entry, title, rows and whether the page has told it yet, and
// what the live region said last.
function mirrorNow() {
  return { ...window.velkMirror, said: document.getElementById('announce').textContent };
}

// The mirror once the page has told what the display shows and it satisfies TEST (a function
// of mirrorNow()); null after MS.
async function told(walk, test, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const m = await walk.driver.run(mirrorNow).catch(() => null);
    if (m && m.settled && test(m)) return m;
    if (Date.now() > end) {
      const shown = m && { kind: m.kind, entry: m.entry, settled: m.settled, said: m.said.slice(0, 60) };
      console.log(`  ${walk.engine}: waited ${ms / 1000} s; the page shows ${JSON.stringify(shown)}`);
      return null;
    }
    await sleep(50);
  }
}

// Nothing sticks out of the page, across or down.
function fits() {
  const d = document.scrollingElement || document.documentElement;
  return { ok: d.scrollWidth <= d.clientWidth && d.scrollHeight <= d.clientHeight &&
      d.scrollWidth <= window.innerWidth,
  text: `${d.scrollWidth}x${d.scrollHeight} in ${d.clientWidth}x${d.clientHeight}` };
}

// The viewport W x H, once the page has laid itself out for it.
async function turn(walk, w, h) {
  await walk.driver.viewport(w, h);
  await walk.until((a, b) => window.innerWidth === a && window.innerHeight === b &&
    new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true)))), 10000, w, h);
}

// The touch bar's key that a reader sees as LABEL.
async function barKey(walk, label) {
  const key = await walk.driver.run((l) => {
    const b = [...document.querySelectorAll('#touchbar button')]
      .find((e) => (e.getAttribute('aria-label') || e.textContent) === l);
    return b ? b.dataset.key : null;
  }, label);
  if (key === null) throw new Error('the touch bar has no key ' + label);
  return `#touchbar button[data-key="${key}"]`;
}

async function tapKey(walk, label) {
  await walk.driver.tap(await barKey(walk, label));
}

// A phone reader: portrait, touch only, from the start to "Read again"; then landscape.
async function phone(walk, base) {
  const { driver } = walk;
  const what = (text) => `phone: ${text}`;
  const check = (ok, text) => walk.check(ok, what(text));
  await turn(walk, 390, 844);
  try {
    // An engine that cannot pose as a touch screen: the page's touch bar asked for.
    await driver.open(base + (driver.touchScreen ? '/' : '/?touch'));
    if (!(await walk.ready('phone'))) return;
    const shown = await driver.run(() => ({ bar: !document.getElementById('touchbar').hidden,
      size: [window.innerWidth, window.innerHeight] }));
    check(shown.bar && shown.size.join('x') === '390x844', (driver.touchScreen ? 'the touch bar is shown on a touch screen'
      : `the touch bar is shown (?touch: ${walk.engine} cannot pose as a touch screen)`) + ` of ${shown.size.join('x')}`);
    const size = await driver.run(() => {
      const b = document.querySelector('#touchbar button').getBoundingClientRect();
      return { w: b.width, h: b.height };
    });
    check(size.w >= 44 && size.h >= 44, `its keys are sized for a thumb (${size.w}x${size.h} px)`);
    const up = await driver.accessibleAs(await barKey(walk, 'Up'), 'Up', 'button');
    check(up.ok, `its keys are named for a screen reader: the arrow up is the button "Up" (${up.seen})`);
    let f = await driver.run(fits);
    check(f.ok, 'the start overlay fits the screen ' + f.text);
    await driver.tap('#start');
    let m = await told(walk, (v) => v.kind === 'P', 30000);
    check(m !== null, 'a tap starts the issue and its intro picture shows');
    await driver.tap('#view');  // the title screen
    await told(walk, (v) => v.kind === 'A', 20000);
    await driver.tap('#view');
    m = await told(walk, (v) => v.kind === 'M' && v.entry === 'Introduction', 20000);
    check(m !== null, 'taps on the display lead to the main menu');
    f = await driver.run(fits);
    check(f.ok, 'the display, the touch bar and the controls fit the screen ' + f.text);
    // Every section: opened with the bar's Enter, left with its Esc, the next by a swipe.
    for (let i = 0; i < mainMenu.length; ++i) {
      await tapKey(walk, 'Enter');
      m = await told(walk, (v) => v.kind === 'M' && !mainMenu.includes(v.entry), 20000);
      check(m !== null, `Enter on the bar opens ${mainMenu[i]} (${m && m.entry})`);
      if (i === 1) {
        // An article, paged with a long swipe.
        await tapKey(walk, 'Enter');
        m = await told(walk, (v) => v.kind === 'T' && /\w/.test(v.said), 20000);
        check(m !== null, 'an interview opens and its lines are said');
        const first = m && m.said;
        await driver.swipe('#view', -0.6);
        m = await told(walk, (v) => v.kind === 'T' && v.said !== first, 10000);
        check(m !== null, 'a long swipe up pages the article on');
        await tapKey(walk, 'Esc');
        m = await told(walk, (v) => v.kind === 'M', 20000);
      }
      if (i === 0 && m) {
        // A picture: the introduction's second entry, by a short swipe.
        const opened = m.entry;
        await driver.swipe('#view', -0.15);
        m = await told(walk, (v) => v.kind === 'M' && v.entry !== opened, 10000);
        check(m !== null, `a swipe up moves from ${opened} to the next entry (${m && m.entry})`);
        await tapKey(walk, 'Enter');
        m = await told(walk, (v) => v.kind === 'P' && /^Picture/.test(v.said), 20000);
        check(m !== null && /^Picture: /.test(m.said), `a picture opens, said by its title (${m && m.said})`);
        await driver.tap('#view');
        await told(walk, (v) => v.kind === 'M', 20000);
      }
      if (i === 4) {
        // A tall screen, scrolled with the bar.
        await tapKey(walk, 'Enter');
        m = await told(walk, (v) => v.kind === 'A' && /^Art screen/.test(v.said), 20000);
        check(m !== null && /^Art screen: /.test(m.said), `a tall screen opens, said by its title (${m && m.said})`);
        await tapKey(walk, 'PgDn');
        await tapKey(walk, 'Esc');
        await told(walk, (v) => v.kind === 'M', 20000);
      }
      await tapKey(walk, 'Esc');
      m = await told(walk, (v) => v.kind === 'M' && v.entry === mainMenu[i], 20000);
      check(m !== null, `Esc on the bar goes back to the main menu on ${mainMenu[i]}`);
      if (i + 1 < mainMenu.length) {
        await driver.swipe('#view', -0.15);
        m = await told(walk, (v) => v.kind === 'M' && v.entry === mainMenu[i + 1], 10000);
        check(m !== null, `a swipe up moves on to ${mainMenu[i + 1]}`);
      }
    }
    await driver.swipe('#view', 0.15);
    m = await told(walk, (v) => v.kind === 'M' && v.entry === mainMenu[3], 10000);
    check(m !== null, 'a swipe down moves back');
    await turn(walk, 844, 390);
    f = await driver.run(fits);
    check(f.ok, 'in landscape everything fits too ' + f.text);
    await tapKey(walk, 'Esc');  // the closing screen, then any key ends the issue
    await told(walk, (v) => v.kind !== 'M', 20000);
    await driver.tap('#view');
    const ended = await walk.until(() => window.velkEnded, 30000);
    check(ended && ended.code === 0 && /Velk/.test(ended.screen), 'Esc and a tap end the issue on its final screen');
    if (!ended) return;
    await driver.tap('#again');
    m = await told(walk, (v) => v.kind === 'P', 30000);
    check(m !== null, '"Read again" starts the issue again');
  } finally {
    await driver.viewport(null);
  }
}

// A screen reader: the display's text where a screen reader finds it, the highlighted entry
// and its title said politely, an article's lines as the reader pages; the canvas keeps its
// label.
async function screenReader(walk, base) {
  const { driver } = walk;
  const check = (ok, text) => walk.check(ok, `screen reader: ${text}`);
  await driver.open(base + '/');
  if (!(await walk.ready('screen reader'))) return;
  await driver.press('Enter');
  await told(walk, (v) => v.kind === 'P', 30000);
  await driver.press('Enter');
  await told(walk, (v) => v.kind === 'A', 20000);
  await driver.press('Enter');
  let m = await told(walk, (v) => v.kind === 'M' && v.entry === 'Introduction', 20000);
  check(m !== null, 'the main menu is told with its highlighted entry');
  let a = await driver.accessibleAs('#view', "The magazine's screen");
  check(a.ok, `the display keeps its label (${a.seen})`);
  a = await driver.accessibleAs('#mirror', "The magazine's text", 'region');
  check(a.ok, `the text mirror is a region by its name (${a.seen})`);
  // Where the driver reads the whole tree, the text in it; else in the mirror's region.
  const tree = await driver.accessibleTexts();
  const where = tree ? 'in the accessibility tree' : 'in the text mirror';
  const texts = async () => (await driver.accessibleTexts()) ||
    (await driver.run(() => [...document.querySelectorAll('#mirror p')].map((p) => p.textContent)));
  const live = await driver.run(() => {
    const e = document.getElementById('announce');
    return { polite: e.getAttribute('aria-live'), text: e.textContent };
  });
  check(live.polite === 'polite' && /^Introduction: \S/.test(live.text),
    `the entry and its title go to a polite live region ("${live.text}")`);
  check((await texts()).some((n) => n.includes(live.text)), 'and they are ' + where);
  await driver.press('ArrowDown');
  m = await told(walk, (v) => v.entry === 'Interviews', 10000);
  check(m !== null && /^Interviews: \S/.test(m.said), `a move says the new entry (${m && m.said})`);
  await driver.press('Enter');
  await told(walk, (v) => v.kind === 'M' && !mainMenu.includes(v.entry), 10000);
  await driver.press('Enter');
  m = await told(walk, (v) => v.kind === 'T', 20000);
  const names = await texts();
  check(m !== null && names.some((n) => /If you got a pack in the last year/.test(n)) &&
    names.some((n) => /article viewer ·\s+│ velk issue two/.test(n)),
  `an article's lines are ${where}, in Unicode`);
  const before = m ? m.said : '';
  await driver.press('PageDown');
  m = await told(walk, (v) => v.said !== before, 10000);
  check(m !== null && m.said.split('\n').length >= 5 && !m.said.includes(before.split('\n')[0]),
    'paging says the lines that came');
}

// A keyboard-only reader: the start overlay leaves the browser's keys alone and starts on
// Space; Tab and Shift+Tab go from the display to the page's buttons, with a visible focus, and
// back; the buttons take their keys, the display gives its own to the magazine.
async function keyboard(walk, base) {
  const { driver } = walk;
  const check = (ok, text) => walk.check(ok, `keyboard: ${text}`);
  await driver.open(base + '/');
  if (!(await walk.ready('keyboard'))) return;
  const hint = await driver.run(() => document.getElementById('status').textContent);
  check(/Enter/.test(hint) && /Space/.test(hint) && /click/.test(hint),
    `the overlay says what starts the issue ("${hint}")`);
  const kept = await driver.run(() => ['F5', 'Tab', 'KeyR+ctrl', 'F12'].map((k) => {
    const [code, mod] = k.split('+');
    const e = new KeyboardEvent('keydown', { code, key: code === 'KeyR' ? 'r' : code,
      ctrlKey: mod === 'ctrl', bubbles: true, cancelable: true });
    return document.body.dispatchEvent(e);
  }));
  check(kept.every(Boolean) && (await driver.run(() => window.velkTiming.startMs === null)),
    `F5, Tab, Ctrl+R and F12 on the overlay stay the browser's and start nothing (${kept})`);
  const focused = () => driver.run(() => {
    const e = document.activeElement;
    return { id: e.id, tag: e.tagName, visible: e.matches(':focus-visible'), outline: getComputedStyle(e).outlineStyle };
  });
  let focus = await focused();
  await driver.press('Tab');
  const next = await focused();
  await driver.press('Tab', ['Shift']);
  const back = await focused();
  check(focus.id === 'start' && next.id === 'open-first' && back.id === 'start' &&
    (await driver.run(() => window.velkTiming.startMs === null)),
  `Tab and Shift+Tab on the overlay move between its buttons and start nothing (${focus.id}, ${next.id}, ${back.id})`);
  await driver.press(' ');
  const m0 = await told(walk, (v) => v.kind === 'P', 30000);
  check(m0 !== null, 'Space on the focused Start button starts the issue');
  check(await driver.run(() => document.activeElement.id === 'view'), 'the display has the focus once started');
  await driver.press('Tab');
  focus = await focused();
  check(focus.id !== 'view' && focus.tag === 'BUTTON' && focus.visible && focus.outline !== 'none',
    `Tab leaves the display for the page's buttons, with a visible focus (${JSON.stringify(focus)})`);
  const screen = await driver.run(() => window.velkScreen());
  await driver.press('Tab', ['Shift']);
  focus = await focused();
  check(focus.id === 'view', `Shift+Tab comes back to the display (${focus.id})`);
  await driver.press('Enter');
  const m = await told(walk, (v) => v.kind === 'A', 20000);
  check(m !== null && screen === '', 'the display gives Enter to the magazine again');
  await driver.run(() => document.getElementById('volume').focus());
  const v0 = await driver.run(() => Number(document.getElementById('volume').value));
  await driver.press('ArrowLeft');
  const v1 = await driver.run(() => Number(document.getElementById('volume').value));
  check(v1 < v0, `the arrows on the volume move the volume (${v0} to ${v1})`);
}

module.exports = { phone, screenReader, keyboard };
