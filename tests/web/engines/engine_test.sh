#!/usr/bin/env bash
# The browser edition in one engine (engine_test.js): the headless runner's snapshots of the key
# scripts first, then the engine's walk against them.
#   engine_test.sh ENGINE NATIVE_VELK SITE SINGLE_FILE DATA_FILE SCRIPTS WORKER_SCRIPT WORKER_TEMPLATE
set -euo pipefail
engine=$1 native=$2 site=$3 single=$4 data=$5 scripts=$6 worker_script=$7 worker_template=$8
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../snapshots.sh"
command -v node >/dev/null || { echo "skipped: node is not installed (make web installs it)"; exit 77; }
[ -f "$site/velk-web.wasm" ] && [ -f "$single" ] ||
  { echo "skipped: the web edition is not built ($site): make web builds it"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=(tour sections extras)
headless_snapshots "$native" "$data" "$scripts" "$work" "${runs[@]}" reader
node "$here/engine_test.js" "$engine" "$site" "$scripts" \
  "$work/snaps" "$single" "$worker_script" "$worker_template" "${runs[@]}"
