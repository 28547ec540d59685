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

# start_x_server SCREEN: Xvfb with a screen of SCREEN (WxHxDEPTH) on a display it takes itself,
# so that tests run side by side never share one; sets display, xpid and DISPLAY once it answers.
start_x_server() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xpid=$!
  # A loaded machine (the sanitizer suite runs beside this) can take seconds to bring Xvfb up.
  for _ in $(seq 600); do
    [ -s "$work/display" ] && break
    kill -0 "$xpid" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
    sleep 0.05
  done
  display=":$(head -n 1 "$work/display")"
  export DISPLAY=$display
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not answer on $display"; exit 1; }
}
