# Sourced by the window tests: a work folder, gone at the end with the magazine's process and the
# X server, and an X server of the test's own.

# Skips the test when one of the tools it drives is not installed.
need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

work=$(mktemp -d)
xpid="" vpid=""
cleanup() {
  [ -n "$vpid" ] && kill "$vpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# start_x_server FIRST LAST SCREEN: Xvfb on the first free display from :FIRST to :LAST with a
# screen of SCREEN (WxHxDEPTH); sets display, xpid and DISPLAY once it answers.
start_x_server() {
  display=""
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  Xvfb "$display" -screen 0 "$3" -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  export DISPLAY=$display
  # A loaded machine (the sanitizer suite runs beside this) can take seconds to bring Xvfb up.
  for _ in $(seq 600); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not answer on $display"; exit 1; }
}
