// WebKit through webkit2gtk-driver: WebKitWebDriver starts MiniBrowser in automation mode, and the
// walk drives it over plain W3C WebDriver (HTTP and JSON). WebKitGTK has no headless mode, so it
// runs on the display it is given (an Xvfb of its own).
'use strict';
const http = require('http');
const net = require('net');
const { spawn } = require('child_process');

// The WebDriver names of the keys the walk presses.
const kKeys = {
  Enter: '\uE007', Escape: '\uE00C', ' ': ' ', Tab: '\uE004', ArrowUp: '\uE013',
  ArrowDown: '\uE015', PageUp: '\uE00E', PageDown: '\uE00F', F1: '\uE031', F5: '\uE035',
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

  async press(key) {
    const value = kKeys[key];
    if (value === undefined) throw new Error(`no WebDriver name for the key ${key}`);
    await this.call('POST', 'actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
      { type: 'keyDown', value }, { type: 'keyUp', value }] }] });
  }

  async click(selector) {
    const element = await this.call('POST', 'element', { using: 'css selector', value: selector });
    await this.call('POST', `element/${element[kElement]}/click`, {});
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
