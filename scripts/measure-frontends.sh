#!/usr/bin/env bash
# Measures the window and the terminal front ends on the real clock: processor time while the main
# menu idles with music and while an article glows, peak memory, and (terminal) the bytes sent per
# second. Needs Xvfb, xdotool and tmux; prints a table for the README.
set -euo pipefail
velk=$(realpath "${1:-build/app/velk}")
data=$(realpath "${2:-build/issue/VELK-TWO.DAT}")
seconds=${SECONDS_PER_MEASURE:-10}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; tmux -L velk-measure kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

cpu_of() {  # processor seconds used by a process so far
  awk -v t="$ticks" '{ print ($14 + $15) / t }' "/proc/$1/stat"
}
peak_kb() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }
measure() {  # pid label: processor share of one core over $seconds
  local a b
  a=$(cpu_of "$1"); sleep "$seconds"; b=$(cpu_of "$1")
  printf '%s: %.2f %% of one core\n' "$2" "$(echo "($b - $a) * 100 / $seconds" | bc -l)"
}

mkdir -p "$work/sdl" "$work/term"
cp "$data" "$work/sdl/"; cp "$data" "$work/term/"

echo "== window (SDL2 under Xvfb, dummy audio driver: the music is rendered and ticks as on a card)"
Xvfb :97 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
export DISPLAY=:97
(cd "$work/sdl" && SDL_AUDIODRIVER=dummy exec "$velk" --frontend=sdl ${WINDOW_OPTIONS:-} >/dev/null) &
pid=$!
sleep 2
window=$(xdotool search --name '^Velk$' | head -n 1)
xdotool windowfocus "$window"
key() { xdotool key "$1"; sleep "${2:-1}"; }
sleep 6                     # the start-up screen deciphers and unpacks on the real clock
key Return 3; key space 5   # past the picture, the intro screen and the fades
measure "$pid" "main menu idling with music"
key Down; key Return 2; key Return 3   # the first interview
measure "$pid" "article viewer glowing"
echo "peak memory: $(peak_kb "$pid") kB"
kill "$pid"; wait "$pid" 2>/dev/null || true

echo "== terminal (tmux, 24-bit colour)"
tmux -L velk-measure -f /dev/null new-session -d -s m -x 80 -y 25 \
  "cd '$work/term' && TERM=xterm-256color COLORTERM=truecolor SDL_AUDIODRIVER=dummy '$velk' --frontend=terminal; sleep 60"
tmux -L velk-measure pipe-pane -o -t m "cat >> '$work/bytes'"
sleep 7
pid=$(pgrep -f -- "^$velk --frontend=terminal" | head -n 1)
tkey() { tmux -L velk-measure send-keys -t m "$1"; sleep "${2:-1}"; }
tkey Enter 4   # the picture, then the intro screen slides in and pauses
start=$(stat -c %s "$work/bytes"); tkey Space 2; end=$(stat -c %s "$work/bytes")
echo "the two fades (out of the intro, into the menu): $(( (end - start) / 2 )) bytes a second"
sleep 4
start=$(stat -c %s "$work/bytes"); a=$(cpu_of "$pid"); sleep "$seconds"; b=$(cpu_of "$pid")
end=$(stat -c %s "$work/bytes")
echo "main menu idling: $(( (end - start) / seconds )) bytes a second"
printf 'main menu idling: %.2f %% of one core\n' "$(echo "($b - $a) * 100 / $seconds" | bc -l)"
echo "peak memory: $(peak_kb "$pid") kB"
