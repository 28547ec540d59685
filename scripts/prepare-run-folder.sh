#!/usr/bin/env bash
# Lays out a folder to run the magazine in: the data file, as a reader receives it.
set -euo pipefail
build=${1:-build}
dir=${2:-run}
mkdir -p "$dir"
if [ -f "$build/issue/VELK-TWO.DAT" ]; then
  cp "$build/issue/VELK-TWO.DAT" "$dir/VELK-TWO.DAT"
fi
