#!/usr/bin/env bash
# Lays out a folder to run the magazine in: the issue's data file, as a reader receives it. The
# folder links to the build's data file rather than copying it, so every later build of the issue
# (make, cmake --build) is what the next run there reads: run/ never keeps an older issue.
set -euo pipefail
build=${1:-build}
dir=${2:-run}
data="$build/issue/VELK-TWO.DAT"
if [ ! -f "$data" ]; then
  echo "prepare-run-folder: $data is missing: build the issue first (make build)" >&2
  exit 1
fi
mkdir -p "$dir"
target=$(realpath "$data")
if [ -L "$dir/VELK-TWO.DAT" ] && [ "$(readlink "$dir/VELK-TWO.DAT")" = "$target" ]; then
  exit 0
fi
# A copy from an earlier layout goes: it would be an older issue than the build's.
rm -f "$dir/VELK-TWO.DAT"
if ! ln -s "$target" "$dir/VELK-TWO.DAT" 2>/dev/null; then
  # A file system without links: a copy, made fresh on every make run.
  cp "$target" "$dir/VELK-TWO.DAT"
fi
echo "$dir/VELK-TWO.DAT follows $target"
