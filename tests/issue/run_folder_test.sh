#!/usr/bin/env bash
# make run's folder follows the build: a data file built after the folder was laid out is the one
# the folder holds, and an older copy left there from before is replaced.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/issue" "$work/run"
echo "older copy" > "$work/run/VELK-TWO.DAT"
echo "first build" > "$work/build/issue/VELK-TWO.DAT"
bash "$script" "$work/build" "$work/run" > /dev/null
[ "$(cat "$work/run/VELK-TWO.DAT")" = "first build" ] || { echo "the older copy stayed"; exit 1; }
# A rebuild writes a new file in place of the old one, as the build's enciphering step does.
rm "$work/build/issue/VELK-TWO.DAT"
echo "second build" > "$work/build/issue/VELK-TWO.DAT"
[ "$(cat "$work/run/VELK-TWO.DAT")" = "second build" ] || { echo "run/ kept the first build"; exit 1; }
bash "$script" "$work/build" "$work/run" > /dev/null
rm -rf "$work/empty" && mkdir "$work/empty"
if bash "$script" "$work/empty" "$work/run2" 2> "$work/message"; then
  echo "a build without a data file was taken"
  exit 1
fi
grep -q "build the issue first" "$work/message"
