#!/usr/bin/env bash
# make run's folder follows the build: a data file built after the folder was laid out is the one
# the folder holds, and an older copy left there from before is replaced; the magazine runs there
# and leaves the build's data file as it was.
# Arguments: the script, the velk program, the build folder.
set -euo pipefail
script=$1 velk=$2 build=$3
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

# The folder as make run lays it out for the real build: the issue runs in it to the main menu.
bash "$script" "$build" "$work/real" > /dev/null
sum=$(cksum < "$build/issue/VELK-TWO.DAT")
echo "enter space snap:menu esc" > "$work/walk.keys"
(cd "$work/real" && "$velk" --frontend=headless --keys="$work/walk.keys" --snap-dir="$work" \
  > "$work/screen.txt" 2>&1) || { echo "velk in make run's folder ended with $?:"; cat "$work/screen.txt"; exit 1; }
grep -q "Introduction" "$work/menu.json" || { echo "no main menu in make run's folder:"; cat "$work/screen.txt"; exit 1; }
[ "$(ls -A "$work/real")" = "VELK-TWO.DAT" ] || { echo "files left in make run's folder: $(ls -A "$work/real")"; exit 1; }
[ "$(cksum < "$build/issue/VELK-TWO.DAT")" = "$sum" ] || { echo "the build's data file was changed"; exit 1; }
