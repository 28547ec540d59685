#!/usr/bin/env bash
# Measures the window and the terminal front ends on the real clock, side by side with what a
# user would run instead: for the window, Debian's DOSBox at its prompt (when installed) and a
# minimal SDL program that redraws the whole window; for the terminal, `less`.
#
#   scripts/measure-frontends.sh [VELK] [VELK-TWO.DAT]
#
# Window (Xvfb, SDL's dummy audio driver, so the music is rendered and ticks as on a card): the
# first frame (at 1x, the size of DOSBox's window), peak memory and threads at the main menu, and the processor time of the program and
# of the X server while the menu idles with music and while an article glows. Terminal (tmux,
# 24-bit colour, through bench/slow_link, a relay that plays a slow link, at each link rate): how
# long the fades into the menu take to settle, how long a menu key and an article's PgDn take to
# show, and the bytes a second the glow sends. Needs Xvfb, xdotool, tmux and the build's bench/
# and tests/ tools (TOOLS: the build folder, default the one VELK is in); DOSBox is only for the
# comparison (apt-get install dosbox). Every figure is the median of RUNS runs (default 3).
#
# Environment: RUNS, SECONDS_PER_MEASURE (10), SCALE (2), RATES ("0 12000 1200"; 0 is no
# limit), ONLY (window or terminal), COLOURS (256: no 24-bit colour), DOSBOX (the DOSBox to
# compare with; default: dosbox).
set -euo pipefail
velk=$(realpath "${1:-build/app/velk}")
data=$(realpath "${2:-build/issue/VELK-TWO.DAT}")
build=$(dirname "$(dirname "$velk")")
tools=${TOOLS:-$build}
runs=${RUNS:-3}
seconds=${SECONDS_PER_MEASURE:-10}
scale=${SCALE:-2}
rates=${RATES:-0 12000 1200}
dosbox=${DOSBOX:-dosbox}
# COLOURS=256: the terminal without 24-bit colour, where the text colours go in its registers.
colourterm=truecolor
[ "${COLOURS:-}" = 256 ] && colourterm=""
work=$(mktemp -d)
mkdir -p "$work/sockets"
sock=velk-measure-$$
xpid=""
cleanup() {
  kill $(jobs -p) 2>/dev/null || true
  for s in "$work"/sockets/*; do
    [ -e "$s" ] && tmux -L "$(basename "$s")" kill-server 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
ticks=$(getconf CLK_TCK)

cpu_of() { awk -v t="$ticks" '{ print ($14 + $15) / t }' "/proc/$1/stat"; }
peak_mb() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
threads() { awk '/Threads/ { print $2 }' "/proc/$1/status"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
share() {  # pid...: processor share of one core of each over $seconds, as "a b ..."
  local before=() after=() p i
  for p in "$@"; do before+=("$(cpu_of "$p")"); done
  sleep "$seconds"
  for p in "$@"; do after+=("$(cpu_of "$p")"); done
  for i in "${!before[@]}"; do
    printf '%.1f ' "$(echo "(${after[$i]} - ${before[$i]}) * 100 / $seconds" | bc -l)"
  done
}
# Figures go into $work/figures as "name value" lines, one a run; report prints the medians.
note() { echo "$1 $2" >> "$work/figures"; }
figure() { awk -v n="$1" '$1 == n { print $2 }' "$work/figures" 2>/dev/null | median; }
# The last run's figure a over figure b.
ratio() {
  local a b
  a=$(awk -v n="$1" '$1 == n { v = $2 } END { print v }' "$work/figures")
  b=$(awk -v n="$2" '$1 == n { v = $2 } END { print v }' "$work/figures")
  awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
}
# Every run's figures, for the record.
all_figures() { sort "$work/figures" | awk '{ v[$1] = v[$1] " " $2 } END { for (k in v) print "  " k ":" v[k] }' | sort; }

measure_window() {
  local display=:97
  Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  export DISPLAY=$display
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  mkdir -p "$work/sdl"
  cp "$data" "$work/sdl/"
  local run pid window
  for run in $(seq "$runs"); do
    note first_frame "$(cd "$work/sdl" && SDL_AUDIODRIVER=dummy "$tools/bench/first_frame" \
      "$velk" --frontend=sdl --scale=1 ${WINDOW_OPTIONS:-})"
    (cd "$work/sdl" && SDL_AUDIODRIVER=dummy exec "$velk" --frontend=sdl --scale="$scale" \
      ${WINDOW_OPTIONS:-} >/dev/null) &
    pid=$!
    window=""
    for _ in $(seq 100); do
      # The window's title: the issue's name, then the program's.
      window=$(xdotool search --name '(^| - )Velk$' 2>/dev/null | head -n 1 || true)
      [ -n "$window" ] && break
      sleep 0.1
    done
    xdotool windowfocus "$window"
    sleep 10                                                        # the start-up screen
    xdotool key Return; sleep 4; xdotool key space; sleep 6         # the picture, the fades
    note menu_peak_mb "$(peak_mb "$pid")"
    note menu_threads "$(threads "$pid")"
    read -r a b <<< "$(share "$pid" "$xpid")"
    note menu_cpu "$a"; note menu_x "$b"
    xdotool key Down; sleep 1.5; xdotool key Return; sleep 3; xdotool key Return; sleep 4
    read -r a b <<< "$(share "$pid" "$xpid")"
    note glow_cpu "$a"; note glow_x "$b"
    kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
    # The least a program can do for the same glow: recolour, stretch and present it all.
    SDL_AUDIODRIVER=dummy "$tools/bench/sdl_full_redraw" "$scale" $((seconds + 2)) &
    pid=$!
    sleep 1
    read -r a b <<< "$(share "$pid" "$xpid")"
    note redraw_cpu "$a"; note redraw_x "$b"
    wait "$pid" || true
    note ratio_glow "$(ratio glow_cpu redraw_cpu)"
    note ratio_glow_x "$(ratio glow_x redraw_x)"
    note redraw_first_frame "$(SDL_AUDIODRIVER=dummy "$tools/bench/first_frame" \
      "$tools/bench/sdl_full_redraw" 1 2)"
    if command -v "$dosbox" >/dev/null; then
      mkdir -p "$work/dosbox-home"
      note dosbox_first_frame "$(HOME="$work/dosbox-home" SDL_AUDIODRIVER=dummy \
        "$tools/bench/first_frame" "$dosbox")"
      (HOME="$work/dosbox-home" SDL_AUDIODRIVER=dummy exec "$dosbox" </dev/null >/dev/null 2>&1) &
      pid=$!
      sleep 4
      note dosbox_peak_mb "$(peak_mb "$pid")"
      note dosbox_threads "$(threads "$pid")"
      read -r a b <<< "$(share "$pid" "$xpid")"
      note dosbox_cpu "$a"
      kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
      note ratio_first_frame "$(ratio first_frame dosbox_first_frame)"
    fi
  done
  kill "$xpid"; wait "$xpid" 2>/dev/null || true
  echo "== window, ${scale}x (Xvfb, no graphics card), median of $runs"
  echo "first frame (1x, 720x540):    $(figure first_frame) ms   (DOSBox at its prompt, 640x400: $(figure dosbox_first_frame) ms; minimal SDL program: $(figure redraw_first_frame) ms)"
  echo "                             $(figure ratio_first_frame) x DOSBox's, run by run"
  echo "peak memory at the menu:     $(figure menu_peak_mb) MB  (DOSBox: $(figure dosbox_peak_mb) MB)"
  echo "threads at the menu:         $(figure menu_threads)      (DOSBox: $(figure dosbox_threads))"
  echo "menu idling with music:      $(figure menu_cpu) % of a core, X server $(figure menu_x) %  (DOSBox idle: $(figure dosbox_cpu) %)"
  echo "article glowing:             $(figure glow_cpu) % of a core, X server $(figure glow_x) %"
  echo "minimal full redraw program: $(figure redraw_cpu) % of a core, X server $(figure redraw_x) %"
  echo "glow against the full redraw: $(figure ratio_glow) x, X server $(figure ratio_glow_x) x, run by run"
  echo "each run:"; all_figures
  : > "$work/figures"
}

# The terminal through the relay. Times come from the relay's log: a key's "in" line, then the
# last "out" line before the output has stood still for a second and a half.
settle_after() {  # log, number of "in" lines before the key: seconds from the key to quiet
  awk -v k="$2" '
    $2 == "in" { ins++; if (ins == k + 1 && !key) key = $1; next }
    key && $2 == "out" { if (last && $1 - last >= 1.5) { done = 1 } if (!done) last = $1 }
    END { if (key && last > key) printf "%.2f\n", last - key; else print "-" }' "$1"
}
ins_of() { awk '$2 == "in"' "$1" | wc -l; }
quiet() {  # log, most seconds: waits until nothing was relayed for 1.5 s
  local i
  for i in $(seq $(($2 * 10))); do
    local last now
    last=$(tail -n 1 "$1" | awk '{ print $1 }')
    now=$(awk -v s="$(stat -c %Y "$1")" 'BEGIN { print systime() - s }')
    [ -n "$last" ] && [ "$now" -ge 2 ] && return 0
    sleep 0.1
  done
  return 1
}
pane() { tmux -L "$sock" capture-pane -p -t m | sed 's/ *$//'; }
shows_within() {  # file, most seconds: seconds until the pane shows the file's text
  local start end
  start=$(date +%s.%N)
  for _ in $(seq $(($2 * 50))); do
    if pane | cmp -s - "$1"; then
      end=$(date +%s.%N); printf '%.2f\n' "$(echo "$end - $start" | bc -l)"; return
    fi
    sleep 0.02
  done
  echo "-"
}

measure_terminal() {
  mkdir -p "$work/term" "$work/headless"
  cp "$data" "$work/term/"; cp "$data" "$work/headless/"
  (cd "$work/headless" && echo "enter space down enter enter pgdn snap:pgdn" > walk.keys &&
    "$velk" --frontend=headless --keys=walk.keys >/dev/null)
  "$tools/tests/snapshot_text" "$work/headless/pgdn.json" > "$work/pgdn.txt"
  seq -f '%04g the quick brown fox jumps over the lazy dog, then does it again and again.' 1 400 \
    > "$work/page.txt"
  sed -n '25,48p' "$work/page.txt" > "$work/less-page2.txt"
  local rate run log
  for rate in $rates; do
    for run in $(seq "$runs"); do
      log="$work/link-$rate-$run.log"
      sock=velk-measure-$$-$rate-$run
      touch "$work/sockets/$sock"
      : > "$log"
      tmux -L "$sock" -f /dev/null new-session -d -s m -x 80 -y 25 \
        "cd '$work/term' && TERM=xterm-256color COLORTERM=$colourterm SDL_AUDIODRIVER=dummy \
         '$tools/bench/slow_link' --rate $rate --log '$log' -- '$velk' --frontend=terminal; sleep 600"
      local limit=$((rate == 1200 ? 200 : 60))
      sleep 7; quiet "$log" "$limit" || true                    # the start-up screen
      tmux -L "$sock" send-keys -t m Enter
      sleep 3; quiet "$log" "$limit" || true                    # the picture, the intro screen
      local k; k=$(ins_of "$log")
      tmux -L "$sock" send-keys -t m Space
      sleep 2; quiet "$log" "$limit" || true                    # the fades into the menu
      note "fades_$rate" "$(settle_after "$log" "$k")"
      k=$(ins_of "$log")
      tmux -L "$sock" send-keys -t m Down
      sleep 1; quiet "$log" 30 || true
      note "menu_key_$rate" "$(settle_after "$log" "$k")"
      if [ "$rate" != 1200 ]; then
        tmux -L "$sock" send-keys -t m Enter; sleep 1; quiet "$log" 30 || true
        tmux -L "$sock" send-keys -t m Enter; sleep 4     # the article, glowing
        local from; from=$(awk '{ s += $3 } END { print s + 0 }' "$log")
        sleep 2
        note "glow_bytes_$rate" "$(( ($(awk '{ s += $3 } END { print s + 0 }' "$log") - from) / 2 ))"
        tmux -L "$sock" send-keys -t m NPage
        note "pgdn_$rate" "$(shows_within "$work/pgdn.txt" 20)"
      fi
      tmux -L "$sock" kill-server 2>/dev/null || true
      # The same link with less and a page of text: its PgDn.
      if [ "$rate" != 1200 ]; then
        sock=velk-measure-$$-$rate-$run-less
        touch "$work/sockets/$sock"
        tmux -L "$sock" -f /dev/null new-session -d -s m -x 80 -y 25 \
          "TERM=xterm-256color '$tools/bench/slow_link' --rate $rate -- less '$work/page.txt'; sleep 600"
        sleep 3
        tmux -L "$sock" send-keys -t m NPage
        pane > /dev/null
        note "less_pgdn_$rate" "$(
          start=$(date +%s.%N)
          for _ in $(seq 500); do
            pane | head -n 24 | cmp -s - "$work/less-page2.txt" && break
            sleep 0.02
          done
          printf '%.2f' "$(echo "$(date +%s.%N) - $start" | bc -l)")"
        tmux -L "$sock" kill-server 2>/dev/null || true
      fi
    done
  done
  echo "== terminal through slow_link (tmux, ${COLOURS:-24-bit} colour), median of $runs"
  for rate in $rates; do
    local name=$rate
    [ "$rate" = 0 ] && name="no limit"
    echo "link $name B/s: fades into the menu settle in $(figure "fades_$rate") s," \
      "a menu key shows in $(figure "menu_key_$rate") s," \
      "PgDn in an article $(figure "pgdn_$rate") s (less: $(figure "less_pgdn_$rate") s)," \
      "glow $(figure "glow_bytes_$rate") B/s"
  done
  echo "each run:"; all_figures
}

[ "${ONLY:-}" = terminal ] || measure_window
[ "${ONLY:-}" = window ] || measure_terminal
