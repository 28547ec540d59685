// Chromium (over CDP) and firefox-esr (over WebDriver BiDi) through puppeteer-core, as the walk's
// driver: one tab, the page's uncaught errors noted.
//   - touch: puppeteer's touch screen (touch pointer events in both); chromium also poses as a
//     touch screen (`pointer: coarse`, touch points), firefox-esr cannot (its BiDi has no touch
//     override), so the walk asks the page for its touch bar there;
//   - accessibility: chromium's whole accessibility tree (CDP); over BiDi the elements the
//     browser's accessibility finds by their role and name.
'use strict';

// How long a swiping finger rests before it lifts, as a reader's who pages on purpose: chromium
// takes a quick flick for a fling, and the tap that comes next only stops that fling.
const kRestMs = 150;

class PuppeteerDriver {
  constructor(browser, page, cdp) {
    this.browser = browser;
    this.page = page;
    this.cdp = cdp;
    this.touchScreen = cdp;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  // A tab of its own: the tab a headless firefox-esr starts with never has the focus
  // (document.hasFocus() stays false), and keys on a focused button there do not press it.
  static async launch(puppeteer, options) {
    const browser = await puppeteer.launch(options);
    const first = await browser.pages();
    const page = await browser.newPage();
    for (const p of first) await p.close();
    page.setDefaultTimeout(120000);
    const driver = new PuppeteerDriver(browser, page, browser.protocol !== 'webDriverBiDi');
    driver.startViewport = page.viewport();
    return driver;
  }

  async open(url) {
    await this.page.goto(url);
  }

  run(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  // KEY with the MODIFIERS held (Shift, Control, Alt).
  async press(key, modifiers = []) {
    for (const m of modifiers) await this.page.keyboard.down(m);
    await this.page.keyboard.press(key);
    for (const m of modifiers.slice().reverse()) await this.page.keyboard.up(m);
  }

  click(selector) {
    return this.page.click(selector);
  }

  // The viewport as a phone's, W x H (null: as it started).
  async viewport(w, h) {
    if (w === null) return this.page.setViewport(this.startViewport);
    return this.page.setViewport({ width: w, height: h, deviceScaleFactor: 2,
      ...(this.touchScreen ? { isMobile: true, hasTouch: true } : {}) });
  }

  async tap(selector) {
    const element = await this.page.$(selector);
    if (!element) throw new Error('no ' + selector + ' to tap');
    await element.tap();
  }

  // A finger on SELECTOR from its middle, DY of its height up (negative) or down, resting a
  // moment before it lifts.
  async swipe(selector, dy) {
    const box = await (await this.page.$(selector)).boundingBox();
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    await this.page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 4; ++i) await this.page.touchscreen.touchMove(x, y + (dy * box.height * i) / 4);
    await new Promise((done) => setTimeout(done, kRestMs));
    await this.page.touchscreen.touchMove(x, y + dy * box.height);
    await this.page.touchscreen.touchEnd();
  }

  // Whether the browser's accessibility gives SELECTOR's element NAME (and ROLE, where given):
  // { ok, seen }.
  async accessibleAs(selector, name, role) {
    const element = await this.page.$(selector);
    if (!element) return { ok: false, seen: 'no such element' };
    if (this.cdp) {
      const node = await this.page.accessibility.snapshot({ root: element, interestingOnly: false });
      const seen = node ? `${node.role} "${node.name}"` : 'not in the tree';
      return { ok: !!node && node.name === name && (!role || node.role === role), seen };
    }
    const quoted = name.replace(/["\\]/g, '\\$&');
    const found = await this.page.$$(`::-p-aria([name="${quoted}"]${role ? `[role="${role}"]` : ''})`);
    let ok = false;
    for (const f of found) ok = ok || (await f.evaluate((a, b) => a === b, element));
    return { ok, seen: ok ? `found by ${role || 'any role'} "${name}"` : `not found by ${role || 'any role'} "${name}" (${found.length} others)` };
  }

  // Every name in the accessibility tree, text included; null where the driver cannot read the
  // whole tree.
  async accessibleTexts() {
    if (!this.cdp) return null;
    const texts = (node, out = []) => {
      if (node.name) out.push(node.name);
      for (const c of node.children || []) texts(c, out);
      return out;
    };
    return texts(await this.page.accessibility.snapshot({ interestingOnly: false }));
  }

  async close() {
    await this.browser.close();
  }
}

module.exports = { PuppeteerDriver };
