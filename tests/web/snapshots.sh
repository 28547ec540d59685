# Sourced by the browser tests: the headless runner's snapshots of key scripts, the moments the
# page's canvas must come to show.
#   headless_snapshots NATIVE_VELK DATA_FILE SCRIPTS WORK NAME...
# plays SCRIPTS/NAME.keys with DATA_FILE in WORK/run and leaves its PNGs in WORK/snaps/NAME.
headless_snapshots() {
  local native=$1 data=$2 scripts=$3 work=$4 script
  shift 4
  mkdir -p "$work/run"
  cp "$data" "$work/run/$(basename "$data")"
  for script in "$@"; do
    mkdir -p "$work/snaps/$script"
    (cd "$work/run" && "$native" --frontend=headless "--keys=$scripts/$script.keys" \
      "--snap-dir=$work/snaps/$script" >/dev/null)
  done
}
