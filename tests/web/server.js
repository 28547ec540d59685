// A static server for the browser tests: a site folder at /, the key scripts at /keys/NAME, and
// what a test adds (`more`: the path's parts to a file's path, or to { data } to send as it is,
// or to nothing). It can stop and start again on the same port (the same origin), as a host that
// goes away.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.keys': 'text/plain',
};

class Server {
  constructor(site, scripts, more = () => null) {
    this.site = site;
    this.scripts = scripts;
    this.more = more;
    this.port = 0;
    this.http = null;
  }

  file(pathname) {
    const parts = pathname.split('/').filter((p) => p && p !== '..' && p !== '.');
    const more = this.more(parts);
    if (more) return more;
    if (parts[0] === 'keys' && parts.length === 2) return path.join(this.scripts, parts[1]);
    if (parts.length <= 1) return path.join(this.site, parts[0] || 'index.html');
    return null;
  }

  async start() {
    this.http = http.createServer((req, res) => {
      const file = this.file(new URL(req.url, 'http://127.0.0.1').pathname);
      if (file && file.data) {
        res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': file.data.length });
        res.end(file.data);
        return;
      }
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
