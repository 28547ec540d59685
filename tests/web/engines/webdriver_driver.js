// WebKit through webkit2gtk-driver: WebKitWebDriver starts MiniBrowser in automation mode, and the
// walk drives it over plain W3C WebDriver (HTTP and JSON). WebKitGTK has no headless mode, so it
// runs on the display it is given (an Xvfb of its own).
//   - a phone's viewport: the window's size (Set Window Rect), less what MiniBrowser's own bar
//     takes; it cannot pose as a touch screen, and it plays touch pointer actions as mouse
//     pointer events, so the walk asks the page for its touch bar and to take them as a finger;
//   - accessibility: Get Computed Role and Get Computed Label of an element.
'use strict';
const http = require('http');
const net = require('net');
const { spawn } = require('child_process');

// The WebDriver names of the keys the walk presses.
const kKeys = {
  Enter: '\uE007', Escape: '\uE00C', ' ': ' ', Tab: '\uE004', ArrowUp: '\uE013',
  ArrowDown: '\uE015', ArrowLeft: '\uE012', ArrowRight: '\uE014', PageUp: '\uE00E',
  PageDown: '\uE00F', Home: '\uE011', End: '\uE010', F1: '\uE031', F5: '\uE035',
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
};
const kElement = 'element-6066-11e4-a52e-4f735466cecf';

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function request(port, method, path, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? undefined : JSON.stringify(body);
    const headers = data ? { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data) } : {};
    const req = http.request({ host: '127.0.0.1', port, method, path, headers }, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (c) => (text += c));
      res.on('end', () => {
        let reply;
        try {
          reply = JSON.parse(text);
        } catch (e) {
          reject(new Error(`${method} ${path}: ${res.statusCode} ${text.slice(0, 200)}`));
          return;
        }
        const v = reply.value;
        if (res.statusCode !== 200 || (v && v.error)) {
          reject(new Error(`${method} ${path}: ${v && v.error}: ${v && v.message}`));
          return;
        }
        resolve(v);
      });
    });
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

class WebDriverDriver {
  constructor(server, port, session) {
    this.server = server;
    this.port = port;
    this.session = session;
    this.errors = [];  // plain WebDriver does not report the page's errors
    this.touchScreen = false;
    this.startRect = null;
  }

  // Starts WebKitWebDriver (DRIVER) and a MiniBrowser session (BINARY) with ENV.
  static async launch(driver, binary, env) {
    const port = await freePort();
    const server = spawn(driver, [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let said = '';
    server.stderr.on('data', (c) => (said = (said + c).slice(-2000)));
    const exited = new Promise((resolve) => server.once('exit', resolve));
    const until = Date.now() + 30000;
    for (;;) {
      try {
        await request(port, 'GET', '/status');
        break;
      } catch (e) {
        if (server.exitCode !== null || Date.now() > until) {
          server.kill();
          throw new Error(`${driver} did not start: ${said.trim() || e.message}`);
        }
        await new Promise((done) => setTimeout(done, 100));
      }
    }
    try {
      const created = await request(port, 'POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary, args: ['--automation'] } } } });
      const self = new WebDriverDriver(server, port, created.sessionId);
      self.exited = exited;
      await self.call('POST', 'timeouts', { script: 120000, pageLoad: 120000 });
      return self;
    } catch (e) {
      server.kill();
      await exited;
      throw e;
    }
  }

  call(method, what, body) {
    return request(this.port, method, `/session/${this.session}/${what}`, body);
  }

  async open(url) {
    await this.call('POST', 'url', { url });
  }

  // FN in the page with ARGS (JSON), awaited when it gives a promise.
  async run(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then((value) => done({ value: value === undefined ? null : value }),
              (e) => done({ error: String((e && e.stack) || e) }));`;
    const r = await this.call('POST', 'execute/async', { script, args });
    if (r && r.error !== undefined) throw new Error(r.error);
    return r ? r.value : null;
  }

  // KEY with the MODIFIERS held (Shift, Control, Alt).
  async press(key, modifiers = []) {
    const value = (k) => {
      if (kKeys[k] === undefined) throw new Error(`no WebDriver name for the key ${k}`);
      return kKeys[k];
    };
    const held = modifiers.map(value);
    await this.call('POST', 'actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
      ...held.map((v) => ({ type: 'keyDown', value: v })),
      { type: 'keyDown', value: value(key) }, { type: 'keyUp', value: value(key) },
      ...held.reverse().map((v) => ({ type: 'keyUp', value: v }))] }] });
  }

  async element(selector) {
    const element = await this.call('POST', 'element', { using: 'css selector', value: selector });
    return element[kElement];
  }

  // The viewport W x H (null: as it started): the window that leaves it, MiniBrowser's bar
  // taken off.
  async viewport(w, h) {
    if (!this.startRect) this.startRect = await this.call('GET', 'window/rect');
    if (w === null) {
      const { width, height } = this.startRect;
      await this.call('POST', 'window/rect', { width, height });
      return;
    }
    await this.call('POST', 'window/rect', { width: w, height: h });
    const [iw, ih] = await this.run(() => [window.innerWidth, window.innerHeight]);
    if (iw !== w || ih !== h) await this.call('POST', 'window/rect', { width: 2 * w - iw, height: 2 * h - ih });
  }

  // A finger's actions on SELECTOR, offsets from its middle in CSS pixels.
  async touch(selector, steps) {
    const origin = { [kElement]: await this.element(selector) };
    const [first, ...rest] = steps;
    await this.call('POST', 'actions', { actions: [{ type: 'pointer', id: 'finger',
      parameters: { pointerType: 'touch' }, actions: [
        { type: 'pointerMove', duration: 0, origin, x: first.x, y: first.y },
        { type: 'pointerDown', button: 0 },
        ...rest.map((p) => ({ type: 'pointerMove', duration: 16, origin, x: p.x, y: p.y })),
        ...(rest.length ? [{ type: 'pause', duration: 150 }] : []),
        { type: 'pointerUp', button: 0 }] }] });
  }

  tap(selector) {
    return this.touch(selector, [{ x: 0, y: 0 }]);
  }

  // A finger on SELECTOR from its middle, DY of its height up (negative) or down, resting a
  // moment before it lifts (as puppeteer_driver.js's).
  async swipe(selector, dy) {
    const { height } = await this.call('GET', `element/${await this.element(selector)}/rect`);
    const steps = [0, 1, 2, 3, 4].map((i) => ({ x: 0, y: Math.round((dy * height * i) / 4) }));
    await this.touch(selector, steps);
  }

  // Whether Get Computed Label (and Role, where given) of SELECTOR's element are NAME and ROLE.
  async accessibleAs(selector, name, role) {
    const id = await this.element(selector);
    const label = await this.call('GET', `element/${id}/computedlabel`);
    const computed = await this.call('GET', `element/${id}/computedrole`);
    return { ok: label === name && (!role || computed === role), seen: `${computed || 'no role'} "${label}"` };
  }

  // Plain WebDriver reads no whole accessibility tree.
  accessibleTexts() {
    return null;
  }

  async click(selector) {
    await this.call('POST', `element/${await this.element(selector)}/click`, {});
  }

  async close() {
    try {
      await request(this.port, 'DELETE', `/session/${this.session}`);
    } finally {
      this.server.kill();
      await this.exited;
    }
  }
}

module.exports = { WebDriverDriver };
