#!/usr/bin/env bash
# A headless run held still at a snapshot (its snapshot file a named pipe no one reads yet), so
# that what happens to its folder meanwhile comes at a known moment of the run, on the virtual
# clock: a second reader in the same folder is refused and changes nothing; a picture gone when
# it is to be shown ends the run through its error line, and a run folder is removed after it.
set -euo pipefail
velk=$1 data=$2
work=$(mktemp -d)
held=
cleanup() {
  [ -n "$held" ] && kill "$held" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$*"; exit 1; }

# Starts velk in $work/run with `keys`, held at its snapshot `hold`, more options after; sets
# $held.
start_held() {
  rm -rf "$work/run" "$work/snaps"
  mkdir -p "$work/run" "$work/snaps"
  cp "$data" "$work/run/VELK-TWO.DAT"
  mkfifo "$work/snaps/$2.png"
  echo "$1" >"$work/keys"
  (cd "$work/run" && exec "$velk" --frontend=headless --keys=../keys --snap-dir=../snaps "${@:3}" \
    >"$work/out" 2>"$work/err") &
  held=$!
  for _ in $(seq 300); do
    [ "$(cat "/proc/$held/wchan" 2>/dev/null)" = wait_for_partner ] && return 0
    kill -0 "$held" 2>/dev/null || fail "velk ended before its snapshot '$2': $(cat "$work/err")"
    sleep 0.05
  done
  fail "velk never reached its snapshot '$2'"
}
# Lets the held run go on and waits for its end; sets $code.
release() {
  cat "$work/snaps/$1.png" >/dev/null
  code=0
  wait "$held" || code=$?
  held=
}
listing() { (cd "$work/run" && ls -lA --time-style=full-iso . && sha256sum -- *); }

# A second reader in the data folder of a running one.
start_held "enter x snap:menu esc" menu
listing >"$work/before"
second=0
(cd "$work/run" && "$velk" --frontend=headless >"$work/out2" 2>"$work/err2") || second=$?
listing >"$work/after"
[ "$second" = 1 ] || fail "the second reader ended with $second, not 1"
grep -q "another velk is reading the issue in this folder" "$work/err2" ||
  fail "the second reader did not say why: $(cat "$work/err2")"
[ ! -s "$work/out2" ] || fail "the second reader showed the magazine: $(cat "$work/out2")"
cmp -s "$work/before" "$work/after" || { diff "$work/before" "$work/after"; fail "the second reader changed the folder"; }
release menu
[ "$code" = 0 ] || fail "the first reader ended with $code: $(tail -3 "$work/out")"
[ "$(ls "$work/run")" = VELK-TWO.DAT ] || fail "the first reader left: $(ls "$work/run")"

# The members' picture gone, or a named pipe in its place, when it is to be shown: the error line,
# and the unpacked files go, in the data folder (a pipe of the reader's stays) and in a private
# run folder, which goes whole.
export XDG_RUNTIME_DIR=$work/xdg
mkdir -p "$XDG_RUNTIME_DIR"
while read -r where how error; do
  options=()
  [ "$where" = private ] && options=(--issue=VELK-TWO.DAT)
  start_held "enter x enter snap:introduction down enter snap:members" introduction "${options[@]}"
  folder=$(readlink "/proc/$held/cwd")
  rm -f "$folder/memb.gif"
  [ "$how" = pipe ] && mkfifo "$folder/memb.gif"
  release introduction
  what="memb.gif $how in the $where folder"
  [ "$code" = 1 ] || fail "$what: the run ended with $code, not 1"
  grep -q "$error " "$work/out" || fail "$what: no $error line: $(cat "$work/out" "$work/err")"
  if [ "$where" = private ]; then
    [ ! -e "$folder" ] || fail "$what: the run folder stayed: $(ls "$folder")"
  else
    left=$(ls "$folder" | grep -v -x -e VELK-TWO.DAT -e memb.gif || true)
    [ -z "$left" ] || fail "$what: the run left $left"
  fi
done <<'CASES'
data gone Error:2
data pipe Error:5
private gone Error:2
private pipe Error:5
CASES
[ ! -e "$XDG_RUNTIME_DIR/velk" ] || fail "the run folders' base stayed: $(ls "$XDG_RUNTIME_DIR/velk")"
echo "ok"
