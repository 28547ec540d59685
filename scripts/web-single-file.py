#!/usr/bin/env python3
"""The self-contained file: the site's page with everything it loads inside it, one HTML file
that opens from the disk (file://) with no server and no network. The page's scripts and the
files it fetches by name (DATA: the program, the worklet, the issue files) are carried gzip'ed
and in base64; a loader at the end of the page inflates them (DecompressionStream), gives the
fetched ones to the page as blob URLs (window.velkEmbedded) and then runs the scripts in order.
A script the page loads as a module (the worklet) is a data URL instead: a page from the disk has
no origin of its own, and a module from a blob URL of no origin does not load.
The icon becomes a data URL; the page's early downloads and the service worker's registration,
which need a server, are left out.

    web-single-file.py SITE OUT DATA...
"""
import base64
import gzip
import json
import os
import re
import sys

# Scripts of the site that the self-contained file leaves out: it has no server to register at.
LEFT_OUT = {'offline.js'}
TYPES = {'.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
         '.png': 'image/png', '.css': 'text/css', '.velk': 'application/x-velk-issue'}

LOADER = r'''
(function () {
  'use strict';
  const data = %(data)s;
  const urls = %(urls)s;
  const scripts = %(scripts)s;
  function say(text) {
    const status = document.getElementById('status');
    if (status) status.textContent = text;
    else document.body.textContent = text;
  }
  if (!window.DecompressionStream) {
    say('This browser is too old to open the magazine from one file: open it in a current one.');
    return;
  }
  const bytes = (text) => (Uint8Array.fromBase64 ? Uint8Array.fromBase64(text)
    : Uint8Array.from(atob(text), (c) => c.charCodeAt(0)));
  const inflate = ([type, text]) => new Response(new Blob([bytes(text)]).stream()
    .pipeThrough(new DecompressionStream('gzip')), { headers: { 'Content-Type': type } }).blob();
  (async () => {
    const embedded = Object.assign(Object.create(null), urls);
    const names = Object.keys(data);
    const blobs = await Promise.all(names.map((name) => inflate(data[name])));
    names.forEach((name, i) => { embedded[name] = URL.createObjectURL(blobs[i]); });
    window.velkEmbedded = embedded;
    const texts = await Promise.all(scripts.map(([, file]) => inflate(file).then((b) => b.text())));
    for (const text of texts) {
      const script = document.createElement('script');
      script.text = text;
      document.body.appendChild(script);
    }
  })().catch((e) => say('Cannot open the magazine: ' + e.message));
})();
'''

SCRIPT = re.compile(r'<script\b([^>]*)>(.*?)</script>\s*', re.S | re.I)
LINK = re.compile(r'<link\b([^>]*)>', re.I)


def attr(attrs, name):
    m = re.search(r'\b' + name + r'\s*=\s*"([^"]*)"', attrs, re.I)
    return m.group(1) if m else None


def local(url):
    return url is not None and not re.match(r'^([a-z][a-z0-9+.-]*:|//|#)', url, re.I)


def kind(name):
    return TYPES.get(os.path.splitext(name)[1].lower(), 'application/octet-stream')


def data_url(site, name):
    with open(os.path.join(site, name), 'rb') as f:
        return f'data:{kind(name)};base64,' + base64.b64encode(f.read()).decode('ascii')


def packed(site, name):
    with open(os.path.join(site, name), 'rb') as f:
        raw = f.read()
    return [kind(name), base64.b64encode(gzip.compress(raw, compresslevel=9, mtime=0)).decode('ascii')]


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__.strip())
    site, out, data_names = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(os.path.join(site, 'index.html'), encoding='utf-8') as f:
        page = f.read()
    scripts = []

    def script(m):
        src = attr(m.group(1), 'src')
        if src is None:
            # The early downloads from the server; other scripts in the page stay as they are.
            return '' if 'velkDownloads' in m.group(2) else m.group(0)
        if not local(src):
            sys.exit(f'index.html loads {src} from elsewhere: the self-contained file would need the network')
        if src not in LEFT_OUT:
            scripts.append([src, packed(site, src)])
        return ''

    def link(m):
        rel = (attr(m.group(1), 'rel') or '').lower()
        href = attr(m.group(1), 'href')
        if not local(href):
            return m.group(0)
        if rel == 'manifest':
            return ''
        if 'icon' in rel.split():
            return m.group(0).replace(f'"{href}"', f'"{data_url(site, href)}"')
        if rel == 'stylesheet':
            with open(os.path.join(site, href), encoding='utf-8') as f:
                return '<style>\n' + f.read() + '</style>'
        sys.exit(f'index.html links {href} ({rel}): the self-contained file cannot carry it')

    page = SCRIPT.sub(script, page)
    page = LINK.sub(link, page)
    names = [s[0] for s in scripts]
    for need in ('velk-web.js', 'page.js'):
        if need not in names:
            sys.exit(f'index.html does not load {need}: the self-contained file has no page to run')
    left = re.search(r'\bsrc\s*=\s*"([^"]*)"', page, re.I)
    if left and local(left.group(1)):
        sys.exit(f'index.html loads {left.group(1)}: the self-contained file cannot carry it')
    loader = LOADER % {
        'data': json.dumps({n: packed(site, n) for n in data_names if kind(n) != 'text/javascript'},
                       separators=(',', ':')),
    'urls': json.dumps({n: data_url(site, n) for n in data_names if kind(n) == 'text/javascript'},
                       separators=(',', ':')),
        'scripts': json.dumps(scripts, separators=(',', ':')),
    }
    at = page.lower().rfind('</body>')
    if at < 0:
        sys.exit('index.html has no </body>: nowhere to put the loader')
    page = page[:at] + '<script>' + loader + '</script>\n' + page[at:]
    with open(out + '.part', 'w', encoding='utf-8') as f:
        f.write(page)
    os.replace(out + '.part', out)


if __name__ == '__main__':
    main()
