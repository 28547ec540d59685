#!/usr/bin/env python3
"""The self-contained file: the site's page with everything it loads inside it, one HTML file
that opens from the disk (file://) with no server and no network. The page's scripts and the
files it fetches by name (ISSUE, the issue it opens, and FILE...: the program, the worklet) are
carried gzip'ed; a loader at the end of the page inflates them (DecompressionStream), gives the
fetched ones to the page as blob URLs (window.velkEmbedded) and the issue also as its bytes
(window.velkIssueSource), and then runs the scripts in order.

The gzip'ed bytes are in the page as they are, not in base64 (which would add a third): the page
is in windows-1252, where every byte is one character, and they sit in a script element of their
own that the browser does not run. Only the bytes the HTML parser would change or stop at are
escaped (NUL, CR, '<', and the escape itself), and the loader reads the element's text back into
bytes through the same encoding.

A script the page loads as a module (the worklet) is a data URL instead: a page from the disk has
no origin of its own, and a module from a blob URL of no origin does not load. The icon becomes a
data URL; the page's early downloads and the service worker's registration, which need a server,
are left out.

    web-single-file.py SITE OUT ISSUE FILE...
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
ESCAPE = 0x7E  # followed by the escaped byte XOR 0x40
ESCAPED = re.compile(rb'[\x00\r<~]')

LOADER = r'''
(function () {
  'use strict';
  const files = %(files)s;  // name: [type, start, end] in the carried bytes
  const scripts = %(scripts)s;
  const urls = %(urls)s;
  const issue = %(issue)s;
  function say(text) {
    const status = document.getElementById('status');
    if (status) status.textContent = text;
    else document.body.textContent = text;
  }
  if (!window.DecompressionStream || !window.TextDecoder) {
    say('This browser is too old to open the magazine from one file: open it in a current one.');
    return;
  }
  // The element's characters back to the bytes they were in the file.
  const byteOf = new Int16Array(65536).fill(-1);
  const all = new Uint8Array(256).map((_, i) => i);
  Array.from(new TextDecoder('windows-1252').decode(all)).forEach((c, i) => {
    byteOf[c.charCodeAt(0)] = i;
  });
  const text = document.getElementById('velk-files').textContent;
  const bytes = new Uint8Array(%(size)d);
  let n = 0;
  for (let i = 0; i < text.length; ++i) {
    let b = byteOf[text.charCodeAt(i)];
    if (b === %(escape)d) b = byteOf[text.charCodeAt(++i)] ^ 0x40;
    if (b < 0 || n === bytes.length) {
      say('Cannot open the magazine: this file is damaged (it was changed after it was made).');
      return;
    }
    bytes[n++] = b;
  }
  const inflate = ([type, start, end]) => new Response(new Blob([bytes.subarray(start, end)]).stream()
    .pipeThrough(new DecompressionStream('gzip')), { headers: { 'Content-Type': type } }).blob();
  (async () => {
    const embedded = Object.assign(Object.create(null), urls);
    const names = Object.keys(files);
    const blobs = await Promise.all(names.map((name) => inflate(files[name])));
    names.forEach((name, i) => { embedded[name] = URL.createObjectURL(blobs[i]); });
    window.velkEmbedded = embedded;
    const issueBlob = blobs[names.indexOf(issue)];
    window.velkIssueSource = async () => ({
      bytes: new Uint8Array(await issueBlob.arrayBuffer()), fileName: issue });
    const texts = await Promise.all(scripts.map((s) => inflate(s).then((b) => b.text())));
    for (const t of texts) {
      const script = document.createElement('script');
      script.text = t;
      document.body.appendChild(script);
    }
  })().catch((e) => say('Cannot open the magazine: ' + e.message));
})();
'''

SCRIPT = re.compile(r'<script\b([^>]*)>(.*?)</script>\s*', re.S | re.I)
LINK = re.compile(r'<link\b([^>]*)>', re.I)
CHARSET = re.compile(r'<meta\s+charset\s*=\s*"?[^">\s]*"?\s*/?>\s*', re.I)


def attr(attrs, name):
    m = re.search(r'\b' + name + r'\s*=\s*"([^"]*)"', attrs, re.I)
    return m.group(1) if m else None


def local(url):
    return url is not None and not re.match(r'^([a-z][a-z0-9+.-]*:|//|#)', url, re.I)


def kind(name):
    return TYPES.get(os.path.splitext(name)[1].lower(), 'application/octet-stream')


def read(site, name):
    with open(os.path.join(site, name), 'rb') as f:
        return f.read()


def data_url(site, name):
    return f'data:{kind(name)};base64,' + base64.b64encode(read(site, name)).decode('ascii')


class Carried:
    """The gzip'ed files one after another, and where each is."""

    def __init__(self):
        self.bytes = bytearray()

    def add(self, site, name):
        start = len(self.bytes)
        self.bytes += gzip.compress(read(site, name), compresslevel=9, mtime=0)
        return [kind(name), start, len(self.bytes)]

    def escaped(self):
        return ESCAPED.sub(lambda m: bytes([ESCAPE, m.group()[0] ^ 0x40]), bytes(self.bytes))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__.strip())
    site, out, issue, data_names = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[3:]
    if kind(issue) == 'text/javascript':
        sys.exit(f'{issue} is a script, not an issue')
    page = read(site, 'index.html').decode('utf-8')
    carried = Carried()
    scripts = []

    def script(m):
        src = attr(m.group(1), 'src')
        if src is None:
            # The early downloads from the server; other scripts in the page stay as they are.
            return '' if 'velkDownloads' in m.group(2) else m.group(0)
        if not local(src):
            sys.exit(f'index.html loads {src} from elsewhere: the self-contained file would need the network')
        if src not in LEFT_OUT:
            scripts.append(src)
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
            return '<style>\n' + read(site, href).decode('utf-8') + '</style>'
        sys.exit(f'index.html links {href} ({rel}): the self-contained file cannot carry it')

    page = SCRIPT.sub(script, page)
    page = LINK.sub(link, page)
    for need in ('velk-web.js', 'page.js'):
        if need not in scripts:
            sys.exit(f'index.html does not load {need}: the self-contained file has no page to run')
    left = re.search(r'\bsrc\s*=\s*"([^"]*)"', page, re.I)
    if left and local(left.group(1)):
        sys.exit(f'index.html loads {left.group(1)}: the self-contained file cannot carry it')
    for block in re.findall(r'<(?:script|style)\b.*?</(?:script|style)>', page, re.S | re.I):
        if not block.isascii():
            sys.exit('index.html has a script or style that is not ASCII: '
                     'the self-contained file is in windows-1252')
    # The page in windows-1252: its own text as character references where it is not ASCII.
    page = CHARSET.sub('', page, count=1)
    head = re.search(r'<head\b[^>]*>', page, re.I)
    if not head:
        sys.exit('index.html has no <head>: nowhere to say the encoding')
    page = page[:head.end()] + '\n<meta charset="windows-1252">' + page[head.end():]
    if head.end() > 900:
        sys.exit('index.html starts its <head> too late for a browser to find the encoding')

    files = {n: carried.add(site, n) for n in data_names if kind(n) != 'text/javascript'}
    urls = {n: data_url(site, n) for n in data_names if kind(n) == 'text/javascript'}
    script_places = [carried.add(site, s) for s in scripts]
    compact = {'separators': (',', ':')}
    loader = LOADER % {
        'files': json.dumps(files, **compact), 'scripts': json.dumps(script_places, **compact),
        'urls': json.dumps(urls, **compact), 'issue': json.dumps(issue), 'size': len(carried.bytes),
        'escape': ESCAPE,
    }
    at = page.lower().rfind('</body>')
    if at < 0:
        sys.exit('index.html has no </body>: nowhere to put the loader')
    before = page[:at].encode('ascii', 'xmlcharrefreplace')
    after = page[at:].encode('ascii', 'xmlcharrefreplace')
    with open(out + '.part', 'wb') as f:
        f.write(before)
        f.write(b'<script id="velk-files" type="application/octet-stream">')
        f.write(carried.escaped())
        f.write(b'</script>\n<script>' + loader.encode('ascii') + b'</script>\n')
        f.write(after)
    os.replace(out + '.part', out)


if __name__ == '__main__':
    main()
