#!/usr/bin/env bash
# The browser edition in Debian's chromium (browser_test.js): the headless runner's snapshots of
# the key scripts first, then the page against them.
#   browser_test.sh NATIVE_VELK SITE DATA_FILE SCRIPTS
set -euo pipefail
native=$1 site=$2 data=$3 scripts=$4
here=$(cd "$(dirname "$0")" && pwd)
command -v node >/dev/null || { echo "skipped: node is not installed (make web installs it)"; exit 77; }
[ -f "$site/velk-web.wasm" ] || { echo "skipped: the web edition is not built ($site): make web builds it"; exit 77; }
[ -x "${VELK_CHROMIUM:-/usr/bin/chromium}" ] || { echo "skipped: chromium is not installed (make web installs it)"; exit 77; }
[ -d "$here/node_modules/puppeteer-core" ] || { echo "skipped: puppeteer-core is not installed (make web runs npm ci in tests/web)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
cp "$data" "$work/run/VELK-TWO.DAT"
runs=(tour sections extras)
for script in "${runs[@]}" reader; do
  mkdir -p "$work/snaps/$script"
  (cd "$work/run" && "$native" --frontend=headless "--keys=$scripts/$script.keys" \
    "--snap-dir=$work/snaps/$script" >/dev/null)
done
node "$here/browser_test.js" "$site" "$scripts" "$work/snaps" "${runs[@]}"
