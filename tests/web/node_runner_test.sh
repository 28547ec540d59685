#!/usr/bin/env bash
# The WebAssembly build against the native one: the headless runner under node plays the key
# scripts and gives the same snapshots, sound, screen, exit code and folder as the native runner,
# byte for byte; the build mode enciphers the plain data file into the same data file.
#   node_runner_test.sh NATIVE_VELK WEB_BUILD DATA_FILE PLAIN_DATA_FILE ISSUE.TXT SCRIPT...
set -euo pipefail
native=$1 web=$2 data=$3 plain=$4 description=$5
shift 5
# The build mode's switch, as the issue's description gives it (build-switch "...").
switch=$(sed -n 's/^[[:space:]]*build-switch[[:space:]]*"\([^"]*\)".*/\1/p' "$description" | head -n 1)
[ -n "$switch" ] || { echo "$description gives no build-switch"; exit 1; }
wasm="$web/app/velk.js"
command -v node >/dev/null || { echo "skipped: node is not installed (make web installs it)"; exit 77; }
if [ ! -f "$wasm" ]; then
  if command -v emcc >/dev/null; then
    echo "skipped: the web build is missing ($wasm): make web builds it"
  else
    echo "skipped: emscripten is not installed (make web installs it and builds the web edition)"
  fi
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# run NAME FOLDER PROGRAM... : the program in FOLDER, its screen, errors and exit code beside it.
run() {
  local folder=$1
  shift
  set +e
  (cd "$folder" && "$@" >"../$(basename "$folder").out" 2>"../$(basename "$folder").err")
  echo $? >"$folder/../$(basename "$folder").rc"
  set -e
}
same() {  # what: the two sides' results agree
  local what=$1 a=$2 b=$3
  if diff -r "$a" "$b" >"$work/diff.txt" && cmp -s "$a.out" "$b.out" && cmp -s "$a.err" "$b.err" &&
    cmp -s "$a.rc" "$b.rc"; then
    echo "same: $what ($(find "$a" -type f | wc -l) files, exit $(cat "$a.rc"))"
  else
    echo "DIFFERENT: $what"
    head -20 "$work/diff.txt"
    cmp "$a.out" "$b.out" || true
    diff "$a.err" "$b.err" || true
    echo "exit codes: native $(cat "$a.rc"), wasm $(cat "$b.rc")"
    failed=1
  fi
}
wasm_velk() { node --no-experimental-fetch "$wasm" "$@"; }

for script in "$@"; do
  name=$(basename "$script" .keys)
  mkdir -p "$work/$name"
  for side in native wasm; do
    mkdir -p "$work/$name/$side/snaps"
    cp "$data" "$work/$name/$side/VELK-TWO.DAT"
  done
  opts=(--frontend=headless "--keys=$script" --snap-dir=snaps --audio-out=sound.wav)
  run "$work/$name/native" "$native" "${opts[@]}"
  run "$work/$name/wasm" wasm_velk "${opts[@]}"
  [ -s "$work/$name/native/sound.wav" ] || { echo "no sound from $name"; failed=1; }
  [ -n "$(ls "$work/$name/native/snaps")" ] || { echo "no snapshots from $name"; failed=1; }
  same "$name" "$work/$name/native" "$work/$name/wasm"
done

# The organisers' build mode: a plain data file in, the enciphered one out.
for side in native wasm; do
  mkdir -p "$work/build-mode/$side"
  cp "$plain" "$work/build-mode/$side/VELKTEMP.DAT"
  : >"$work/build-mode/$side/VELK-TWO.DAT"
done
run "$work/build-mode/native" "$native" --frontend=headless -- "$switch"
run "$work/build-mode/wasm" wasm_velk --frontend=headless -- "$switch"
cmp -s "$work/build-mode/native/VELK-TWO.DAT" "$data" ||
  { echo "the native build mode did not give the issue's data file"; failed=1; }
same "build mode" "$work/build-mode/native" "$work/build-mode/wasm"
exit $failed
