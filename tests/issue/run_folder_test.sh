#!/usr/bin/env bash
# The run folders follow the build. prepare-run-folder.sh (make run calls it before every start)
# replaces an older copy or a link with a copy of the build's data file; the build's own run
# folder holds a copy of the data file it just made; and the magazine starts in either and gets
# to its menu.
#   run_folder_test.sh PREPARE_SCRIPT [VELK BUILD_DIR]
set -euo pipefail
script=$1 velk=${2:-} build=${3:-}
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
bash "$script" "$work/build" "$work/run" > /dev/null
[ "$(cat "$work/run/VELK-TWO.DAT")" = "second build" ] || { echo "run/ kept the first build"; exit 1; }
# A link from an earlier layout becomes a copy.
rm "$work/run/VELK-TWO.DAT" && ln -s "$work/build/issue/VELK-TWO.DAT" "$work/run/VELK-TWO.DAT"
bash "$script" "$work/build" "$work/run" > /dev/null
[ ! -L "$work/run/VELK-TWO.DAT" ] || { echo "run/ kept a link into the build"; exit 1; }
rm -rf "$work/empty" && mkdir "$work/empty"
if bash "$script" "$work/empty" "$work/run2" 2> "$work/message"; then
  echo "a build without a data file was taken"
  exit 1
fi
grep -q "build the issue first" "$work/message"

[ -n "$velk" ] || exit 0
cmp "$build/issue/VELK-TWO.DAT" "$build/run/VELK-TWO.DAT" ||
  { echo "the build's run folder does not hold the data file it made"; exit 1; }
sum=$(cksum < "$build/issue/VELK-TWO.DAT")
echo "enter space snap:menu esc" > "$work/menu.keys"
for folder in "$build/run" "$work/laid-out"; do
  if [ "$folder" = "$work/laid-out" ]; then bash "$script" "$build" "$folder" > /dev/null; fi
  # A copy of the folder, so the run leaves the build's own as it was.
  rm -rf "$work/here" "$work/menu.json" && cp -r "$folder" "$work/here"
  (cd "$work/here" && "$velk" --frontend=headless --keys="$work/menu.keys" --snap-dir="$work") \
    > "$work/screen" 2>&1 || { echo "the magazine did not run in $folder:"; cat "$work/screen"; exit 1; }
  if grep -q "Error:" "$work/screen"; then
    echo "the magazine stopped in $folder:"; cat "$work/screen"; exit 1
  fi
  grep -q "Introduction" "$work/menu.json" ||
    { echo "no main menu in $folder:"; cat "$work/screen"; exit 1; }
  [ "$(ls -A "$work/here")" = "VELK-TWO.DAT" ] ||
    { echo "files left in $folder: $(ls -A "$work/here")"; exit 1; }
done
[ "$(cksum < "$build/issue/VELK-TWO.DAT")" = "$sum" ] || { echo "the build's data file was changed"; exit 1; }
