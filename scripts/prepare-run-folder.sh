#!/usr/bin/env bash
# Lays out a folder to run the magazine in: the data file, as a reader receives it. It is
# a copy (so that a run, and the build mode above all, never writes into the build), made
# again whenever the build's file differs: make run calls this before every start. The build keeps
# BUILD/run/ the same way by itself.
set -euo pipefail
build=${1:-build}
dir=${2:-run}
data="$build/issue/VELK-TWO.DAT"
if [ ! -f "$data" ]; then
  echo "prepare-run-folder: $data is missing: build the issue first (make build)" >&2
  exit 1
fi
mkdir -p "$dir"
# A link from an earlier layout, or an older copy, goes: it is not what a reader receives.
if [ -L "$dir/VELK-TWO.DAT" ] || ! cmp -s "$data" "$dir/VELK-TWO.DAT"; then
  rm -f "$dir/VELK-TWO.DAT"
  cp "$data" "$dir/VELK-TWO.DAT"
  echo "$dir/VELK-TWO.DAT is now the build's $data"
fi
