#!/usr/bin/env bash
# The browser edition in Debian's chromium (browser_test.js): the headless runner's snapshots of
# the key scripts first, then the page against them.
#   browser_test.sh NATIVE_VELK SITE DATA_FILE SCRIPTS
set -euo pipefail
native=$1 site=$2 data=$3 scripts=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/snapshots.sh"
command -v node >/dev/null || { echo "skipped: node is not installed (make web installs it)"; exit 77; }
[ -f "$site/velk-web.wasm" ] || { echo "skipped: the web edition is not built ($site): make web builds it"; exit 77; }
[ -x "${VELK_CHROMIUM:-/usr/bin/chromium}" ] || { echo "skipped: chromium is not installed (make web installs it)"; exit 77; }
[ -d "$here/node_modules/puppeteer-core" ] || { echo "skipped: puppeteer-core is not installed (make web runs npm ci in tests/web)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=(tour sections extras)
headless_snapshots "$native" "$data" "$scripts" "$work" "${runs[@]}" reader
node "$here/browser_test.js" "$site" "$scripts" "$work/snaps" "${runs[@]}"
