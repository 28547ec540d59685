// A static server for the engines' walk: a site folder at /, the key scripts at /keys/NAME. It
// can stop and start again on the same port (the same origin), as a host that goes away.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.keys': 'text/plain',
};

class Server {
  constructor(site, scripts) {
    this.site = site;
    this.scripts = scripts;
    this.port = 0;
    this.http = null;
  }

  file(pathname) {
    const parts = pathname.split('/').filter((p) => p && p !== '..' && p !== '.');
    if (parts[0] === 'keys' && parts.length === 2) return path.join(this.scripts, parts[1]);
    if (parts.length <= 1) return path.join(this.site, parts[0] || 'index.html');
    return null;
  }

  async start() {
    this.http = http.createServer((req, res) => {
      const file = this.file(new URL(req.url, 'http://127.0.0.1').pathname);
      fs.readFile(file || '', (err, data) => {
        if (err) {
          res.writeHead(404);
          res.end();
          return;
        }
        res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
          'Content-Length': data.length, 'Cache-Control': 'no-cache' });
        res.end(data);
      });
    });
    await new Promise((resolve, reject) => {
      this.http.once('error', reject);
      this.http.listen(this.port, '127.0.0.1', resolve);
    });
    this.port = this.http.address().port;
    return `http://127.0.0.1:${this.port}`;
  }

  async stop() {
    if (!this.http) return;
    const server = this.http;
    this.http = null;
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
  }
}

module.exports = { Server };
