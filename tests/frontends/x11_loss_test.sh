#!/usr/bin/env bash
# The X server killed under the magazine's window, in the data folder and from a private run
# folder: the run ends as closing the window ends it, exit code 0, a line that says what
# happened, the unpacked files and the run folder gone.
set -euo pipefail
velk=$1 data=$2
. "$(dirname "${BASH_SOURCE[0]}")/x_server.sh"
need_tools Xvfb xdpyinfo xdotool
fail() { echo "$*"; exit 1; }
export XDG_RUNTIME_DIR=$work/xdg
mkdir -p "$XDG_RUNTIME_DIR"

while read -r where; do
  rm -rf "$work/run" && mkdir -p "$work/run" "$work/home"
  cp "$data" "$work/run/VELK-TWO.DAT"
  options=()
  [ "$where" = private ] && options=(--issue=VELK-TWO.DAT)
  start_x_server 1024x768x24
  (cd "$work/run" && HOME="$work/home" SDL_AUDIODRIVER=dummy exec "$velk" --frontend=sdl \
    --clock=virtual --mute "${options[@]}" >"$work/out" 2>"$work/err") &
  vpid=$!
  # Until the window is up and the start-up has unpacked the last of the files (a sanitizer
  # build on a loaded machine takes tens of seconds).
  for _ in $(seq 2400); do
    xdotool search --name 'Velk$' >/dev/null 2>&1 &&
      [ -e "$(readlink "/proc/$vpid/cwd")/memb.gif" ] && break
    sleep 0.05
  done
  folder=$(readlink "/proc/$vpid/cwd")
  [ -e "$folder/memb.gif" ] || fail "$where: the magazine did not start: $(cat "$work/err")"
  kill -KILL "$xpid"
  wait "$xpid" 2>/dev/null || true
  xpid=""
  # Killed, the server leaves its socket and lock behind.
  rm -f "/tmp/.X11-unix/X${display#:}" "/tmp/.X${display#:}-lock"
  code=0
  for _ in $(seq 1200); do kill -0 "$vpid" 2>/dev/null || break; sleep 0.05; done
  wait "$vpid" || code=$?
  vpid=""
  [ "$code" = 0 ] || fail "$where: ended with $code: $(cat "$work/err")"
  grep -q "the X display went away" "$work/err" || fail "$where: nothing said: $(cat "$work/err")"
  if [ "$where" = private ]; then
    [ ! -e "$folder" ] || fail "$where: the run folder stayed: $(ls "$folder")"
  else
    [ "$(ls "$folder")" = VELK-TWO.DAT ] || fail "$where: files left behind: $(ls "$folder")"
  fi
done <<'CASES'
data
private
CASES
echo ok
