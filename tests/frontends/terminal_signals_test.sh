#!/usr/bin/env bash
# The magazine in a terminal under tmux, started from an interactive shell (dash and bash) and
# ended by a signal: the shell lives on and reads commands as before, its terminal blocking as it
# left it, back on the normal screen with the cursor shown, its colour registers reset and in its
# own line mode, also after SIGKILL, which no handler of the program sees (a guard process gives
# the terminal back).
set -euo pipefail
velk=$1 data=$2
command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
work=$(mktemp -d)
socket=
cleanup() {
  [ -z "$socket" ] || tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$*"; exit 1; }
mkdir -p "$work/run"
cp "$data" "$work/run/VELK-TWO.DAT"
t() { tmux -L "$socket" "$@"; }
shown() { t display -p -t velk "$1"; }
# Waits, a bounded while, for `test` to hold.
until_true() {
  for _ in $(seq 200); do
    eval "$1" && return 0
    sleep 0.05
  done
  return 1
}

while read -r shell option signal; do
  [ -n "$signal" ] || { signal=$option; option=; }
  what="$shell, SIG$signal"
  [ -z "$socket" ] || t kill-server 2>/dev/null || true
  socket="velk-signals-$$-$shell-$signal"  # a server of its own: the last one may still be going
  t -f /dev/null new-session -d -s velk -x 80 -y 25 "cd '$work/run' && exec env -i PATH=/usr/bin:/bin TERM=xterm-256color PS1='ready> ' $shell $option -i"
  t set-option -t velk remain-on-exit on
  # Everything the pane is sent, for the colour registers.
  : > "$work/out"
  t pipe-pane -t velk "cat >> '$work/out'"
  sh_pid=$(shown '#{pane_pid}')
  until_true 't capture-pane -p -t velk | grep -q "ready>"' || fail "$what: no prompt"
  t send-keys -t velk "SDL_AUDIODRIVER=dummy '$velk' --frontend=terminal --clock=virtual --mute" Enter
  until_true '[ "$(shown "#{alternate_on}")" = 1 ] && pgrep -P "$sh_pid" >/dev/null' ||
    fail "$what: velk did not take the terminal"
  velk_pid=$(pgrep -P "$sh_pid")
  # The first frame has set the colour registers (xterm-256color, no 24-bit colour).
  set_register=$'\e]4;' reset_registers=$'\e]104'
  until_true 'grep -qaF "$set_register" "$work/out"' || fail "$what: no colour register was set"
  kill "-$signal" "$velk_pid"
  until_true '! kill -0 "$velk_pid" 2>/dev/null' || fail "$what: velk did not end"
  [ "$(shown '#{pane_dead}')" = 0 ] && kill -0 "$sh_pid" || fail "$what: the shell ended with it"
  flags=$(awk '/^flags:/ {print $2}' "/proc/$sh_pid/fdinfo/0")
  (( (8#$flags & 8#4000) == 0 )) || fail "$what: the shell's terminal was left non-blocking ($flags)"
  until_true '[ "$(shown "#{alternate_on}")" = 0 ]' || fail "$what: still on the alternate screen"
  until_true '[ "$(shown "#{cursor_flag}")" = 1 ]' || fail "$what: the cursor is still hidden"
  # The last register sequence the terminal got is the reset of them all.
  last_register() { grep -oaF -e "$set_register" -e "$reset_registers" "$work/out" | tail -n 1; }
  until_true '[ "$(last_register)" = "$reset_registers" ]' ||
    fail "$what: the colour registers were not reset"
  # dash reads in the terminal's own line mode (bash's line editing sets a mode of its own).
  if [ "$shell" = dash ]; then
    until_true 'stty -F "$(shown "#{pane_tty}")" -a | grep -q " icanon .* echo "' ||
      fail "$what: the terminal is still raw: $(stty -F "$(shown '#{pane_tty}')" -a)"
  fi
  # Ctrl+J ends the line whatever the terminal's settings, raw ones left by SIGKILL too.
  t send-keys -t velk "echo still-here-\$((6*7))" C-j
  until_true 't capture-pane -p -J -t velk -S -100 | tr -d "\\n" | grep -q "still-here-42"' ||
    fail "$what: the shell does not answer: $(t capture-pane -p -t velk)"
  # Killed outright, the magazine leaves what it unpacked; ended in order, nothing.
  left=$(cd "$work/run" && ls | grep -v -x VELK-TWO.DAT || true)
  if [ "$signal" != KILL ]; then [ -z "$left" ] || fail "$what: files left behind: $left"; fi
  until_true '! pgrep -f -- "^$velk --frontend=terminal" >/dev/null' ||
    fail "$what: a process of velk stayed: $(pgrep -af -- "^$velk --frontend=terminal")"
  rm -f "$work/run/"[!V]*
done <<'CASES'
dash KILL
dash USR1
dash PIPE
bash --norc KILL
bash --norc USR1
bash --norc PIPE
CASES
echo ok
