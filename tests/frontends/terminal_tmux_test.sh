#!/usr/bin/env bash
# The magazine in a terminal under tmux: what the pane shows at the main menu, in an article and on
# the help screen reads as the headless snapshots of the same moments; a stop gives the terminal
# back and a continue takes it again; Ctrl+\ ends it the orderly way, with the pane's terminal
# back to normal and no temporary files left.
set -euo pipefail
velk=$1 data=$2 snapshot_text=$3
command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
work=$(mktemp -d)
socket="velk-test-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run" "$work/headless"
cp "$data" "$work/run/VELK-TWO.DAT"
cp "$data" "$work/headless/VELK-TWO.DAT"

tmux -L "$socket" -f /dev/null new-session -d -s velk -x 80 -y 25 \
  "cd '$work/run' && TERM=xterm-256color COLORTERM=truecolor SDL_AUDIODRIVER=dummy '$velk' --frontend=terminal --clock=virtual --mute; echo \"exit=\$?\" > '$work/exit'; sleep 60"
pane() { tmux -L "$socket" capture-pane -p -t velk | sed 's/ *$//'; }
press() { tmux -L "$socket" send-keys -t velk "$@"; sleep 0.5; }
expect_like() {  # pane text against the headless snapshot NAME, less an animated row if given
  skip=${2:-999}
  "$snapshot_text" "$work/headless/$1.json" | sed "${skip}d" > "$work/want.txt"
  # The terminal shows each frame at the next retrace: give a slow machine time to catch up.
  for _ in $(seq 100); do
    pane | sed "${skip}d" > "$work/got.txt"
    cmp -s "$work/want.txt" "$work/got.txt" && return 0
    sleep 0.1
  done
  echo "the pane differs from the headless snapshot '$1':"
  diff -u "$work/want.txt" "$work/got.txt" || true
  exit 1
}

(cd "$work/headless" && cat > walk.keys <<'KEYS' && "$velk" --frontend=headless --keys=walk.keys >/dev/null)
enter space snap:menu
down enter snap:interviews
enter snap:article
f1 snap:help
KEYS

# The picture drops a key typed ahead of it: wait until the start-up screen has given way to it.
for _ in $(seq 150); do
  shown=$(pane | tr -d ' \n')
  if [ -n "$shown" ] && ! pane | grep -q "launching"; then break; fi
  sleep 0.1
done
sleep 0.3
press Enter   # the intro picture
press Space   # the intro screen
expect_like menu
# The terminal's title names the issue.
title=$(tmux -L "$socket" display -p -t velk '#{pane_title}')
[ "$title" = "Velk Two - Velk" ] || { echo "the terminal's title is '$title'"; exit 1; }
press Down
press Enter
expect_like interviews
press Enter
expect_like article
press F1
expect_like help 20  # the press-enter prompt turns on row 20

# Stopped (Ctrl+Z), the terminal is the shell's again; continued, the magazine takes it back and
# draws its screen anew.
pid=$(pgrep -f -- "^$velk --frontend=terminal" | head -n 1)
kill -TSTP "$pid"
for _ in $(seq 100); do
  [ "$(tmux -L "$socket" display -p -t velk '#{alternate_on}')" = "0" ] && break
  sleep 0.05
done
[ "$(tmux -L "$socket" display -p -t velk '#{alternate_on}')" = "0" ] || { echo "stopped, still on the alternate screen"; exit 1; }
[ "$(tmux -L "$socket" display -p -t velk '#{cursor_flag}')" = "1" ] || { echo "stopped, the cursor is still hidden"; exit 1; }
tty=$(tmux -L "$socket" display -p -t velk '#{pane_tty}')
stty -F "$tty" -a | grep -q ' icanon ' || { echo "stopped, the terminal is still raw"; exit 1; }
kill -CONT "$pid"
expect_like help 20
stty -F "$tty" -a | grep -q ' -icanon ' || { echo "continued, the terminal is not raw again"; exit 1; }

# Ctrl+\ ends it as SIGTERM does: in order, no core, nothing left behind.
press 'C-\'
for _ in $(seq 100); do [ -f "$work/exit" ] && break; sleep 0.05; done
grep -q "exit=0" "$work/exit" || { echo "Ctrl+\\ did not end the magazine with 0: $(cat "$work/exit" 2>/dev/null)"; exit 1; }
[ "$(tmux -L "$socket" display -p -t velk '#{alternate_on}')" = "0" ] || { echo "still on the alternate screen"; exit 1; }
[ "$(tmux -L "$socket" display -p -t velk '#{cursor_flag}')" = "1" ] || { echo "the cursor was not given back"; exit 1; }
pane | grep -q "magazine launching" || { echo "the start-up screen was not left on the terminal"; exit 1; }
left=$(cd "$work/run" && ls -A)
if [ "$left" != "VELK-TWO.DAT" ]; then
  echo "files left behind after Ctrl+\\:"; echo "$left"; exit 1
fi
echo "terminal front end reads as the headless runner"
