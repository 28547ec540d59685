#!/usr/bin/env bash
# The magazine in a real SDL window under Xvfb: keys through xdotool, a screenshot taken with the
# screenshot key matches the headless snapshot of the same moment pixel for pixel, and closing the
# window ends the issue with its temporary files gone.
set -euo pipefail
velk=$1 data=$2 close_window=$3
. "$(dirname "${BASH_SOURCE[0]}")/x_server.sh"
need_tools Xvfb xdpyinfo xdotool compare import
mkdir -p "$work/run" "$work/home" "$work/headless"
cp "$data" "$work/run/VELK-TWO.DAT"
cp "$data" "$work/headless/VELK-TWO.DAT"

start_x_server 1280x1024x24

# The window runs on the virtual clock, so each key finds the program waiting for it.
(cd "$work/run" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" SDL_AUDIODRIVER=dummy SDL_RENDER_VSYNC=0 \
  exec "$velk" --frontend=sdl --clock=virtual --mute > "$work/final.txt") &
vpid=$!
window=""
# The window is titled with the issue's name.
for _ in $(seq 600); do
  window=$(xdotool search --name '^Velk Two - Velk$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "no window appeared"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
press() { xdotool key --clearmodifiers "$@"; sleep 1; }
sleep 3  # the start-up screen runs; a key typed before the picture is dropped as type-ahead
press Return   # the intro picture
press space    # the intro screen
press Down     # the main menu, second entry
press ctrl+F5  # the screenshot key: taken by the window, never seen by the magazine
shot=""
for _ in $(seq 100); do
  shot=$(ls "$work/home/Pictures"/velk-*.png 2>/dev/null | grep -v -- '-4x3\.png$' | head -n 1 || true)
  [ -n "$shot" ] && break
  sleep 0.05
done
[ -n "$shot" ] || { echo "the screenshot key wrote no picture"; exit 1; }
[ -f "${shot%.png}-4x3.png" ] || { echo "no aspect-corrected screenshot"; exit 1; }

# What the window really shows, painted piece by piece as the frames changed, is the picture as
# shown: the same pixels as the aspect-corrected screenshot.
import -window "$window" "$work/window.png"
diff=$(compare -metric AE "$work/window.png" "${shot%.png}-4x3.png" null: 2>&1 || true)
if [ "$diff" != "0" ]; then
  echo "the window's pixels and its screenshot differ in $diff pixels"
  exit 1
fi

(cd "$work/headless" && echo "enter space down snap:menu" > walk.keys &&
  "$velk" --frontend=headless --keys=walk.keys > /dev/null)
diff=$(compare -metric AE "$shot" "$work/headless/menu.png" null: 2>&1 || true)
if [ "$diff" != "0" ]; then
  echo "window screenshot and headless snapshot differ in $diff pixels"
  exit 1
fi

"$close_window" "$window"
for _ in $(seq 100); do kill -0 "$vpid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$vpid" 2>/dev/null; then echo "closing the window did not end the magazine"; exit 1; fi
wait "$vpid"
code=$?
vpid=""
[ "$code" -eq 0 ] || { echo "exit code $code after closing the window"; exit 1; }
left=$(cd "$work/run" && ls -A)
if [ "$left" != "VELK-TWO.DAT" ]; then
  echo "files left behind after closing the window:"; echo "$left"; exit 1
fi
grep -q "magazine launching" "$work/final.txt" || { echo "the start-up screen was not printed"; exit 1; }
echo "window, screenshot and close behave"
