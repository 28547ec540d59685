#!/usr/bin/env python3
"""The site's service worker: the worker's script with the list of the site's files and their
SHA-256 in front, and a version made of them all, so any changed file makes a new worker.

    web-service-worker.py WORKER SITE NAME...   (writes SITE/service-worker.js)
"""
import hashlib
import json
import os
import sys


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__.strip())
    worker, site, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    files = {}
    for name in names:
        with open(os.path.join(site, name), 'rb') as f:
            files[name] = hashlib.sha256(f.read()).hexdigest()
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    with open(worker, encoding='utf-8') as f:
        body = f.read()
    out = os.path.join(site, 'service-worker.js')
    with open(out + '.part', 'w', encoding='utf-8') as f:
        f.write("'use strict';\n")
        f.write(f'const kVersion = {json.dumps(version)};\n')
        f.write(f'const kFiles = {json.dumps(files, indent=1, sort_keys=True)};\n')
        f.write(body)
    os.replace(out + '.part', out)


if __name__ == '__main__':
    main()
