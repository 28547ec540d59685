#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary prefix, then `velk` started headless
# from an empty folder runs the installed issue from a private run folder, walks to the main menu
# and out, and leaves nothing behind: the run folder is gone, the empty folder stays empty. Also
# moved prefixes, the cache folder, --issue (an issue file, a bare data file, a damaged issue
# file), stale folders, signals and two readers at once.
# Arguments: the build folder.
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/velk-install-test.XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
entries() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort; }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
[ -L "$work/prefix/bin/velk" ] && [ -x "$work/prefix/bin/velk" ] || fail "bin/velk is not installed"
[ -f "$work/prefix/share/velk/velk-two.velk" ] || fail "the issue file is not installed"
[ ! -e "$work/prefix/share/velk/VELK-TWO.DAT" ] || fail "a bare data file is installed beside the issue file"
data=$build/issue/VELK-TWO.DAT

mkdir -p "$work/empty" "$work/home" "$work/snaps" && chmod 700 "$work/home"
printf 'enter space snap:menu esc\n' > "$work/walk.keys"
export HOME=$work/home
unset XDG_CACHE_HOME
run_velk() { # PROGRAM [OPTIONS...]: the walk, headless, from the empty folder
  local program=$1
  shift
  rm -f "$work/snaps/menu.json"
  (cd "$work/empty" && "$program" --frontend=headless --keys="$work/walk.keys" \
    --snap-dir="$work/snaps" "$@" > "$work/screen.txt" 2> "$work/errors.txt")
}
reached_menu() {
  [ -f "$work/snaps/menu.json" ] && grep -q "Introduction" "$work/snaps/menu.json"
}
left_nothing() { # WHAT BASE: the empty folder holds nothing, and the run folders' base is gone
  [ -z "$(entries "$work/empty")" ] || fail "$1: the start folder was written to: $(entries "$work/empty")"
  [ ! -e "$2" ] || fail "$1: the run folders' base $2 was left behind, holding: $(entries "$2")"
}

# 1. The installed issue, its run folder under $XDG_RUNTIME_DIR.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
run_velk "$work/prefix/bin/velk" || fail "the installed velk ended with $?: $(cat "$work/errors.txt")"
reached_menu || fail "the installed issue did not reach the main menu: $(cat "$work/screen.txt")"
left_nothing "installed" "$work/runtime/velk"
[ -z "$(entries "$work/home")" ] || fail "the home folder was written to: $(entries "$work/home")"

# 2. A moved prefix still finds its issue; paths given relative to the start folder still mean
# what they meant there.
mv "$work/prefix" "$work/moved"
run_velk "$work/moved/bin/velk" --keys=../walk.keys --snap-dir=../snaps || fail "the moved velk ended with $?: $(cat "$work/errors.txt")"
reached_menu || fail "the moved installation did not find its issue: $(cat "$work/screen.txt")"
left_nothing "moved" "$work/runtime/velk"

# 3. Without $XDG_RUNTIME_DIR the run folder is made in the cache folder; a folder a crashed run
# left there goes, one that is just being made stays.
unset XDG_RUNTIME_DIR
mkdir -p "$work/home/.cache/velk/run-crashed" "$work/home/.cache/velk/run-fresh"
touch "$work/home/.cache/velk/run-crashed/VELKZINE.EXE"
touch -d '2 hours ago' "$work/home/.cache/velk/run-crashed"
run_velk "$work/moved/bin/velk" || fail "velk without XDG_RUNTIME_DIR ended with $?"
reached_menu || fail "no main menu from the cache folder: $(cat "$work/errors.txt")"
[ "$(entries "$work/home/.cache/velk")" = "run-fresh" ] ||
  fail "the cache folder holds: $(entries "$work/home/.cache/velk")"
# The other start's folder kept the base; with it gone, nothing of the run is there.
[ -z "$(entries "$work/empty")" ] || fail "cache folder: the start folder was written to"
rmdir "$work/home/.cache/velk/run-fresh" "$work/home/.cache/velk"
export XDG_RUNTIME_DIR=$work/runtime

# 4. --issue=FILE presents an issue file, or a bare data file of this issue, the same way; the
# file itself is only read. A damaged issue file is refused in one line before anything is made.
mkdir "$work/other"
cp "$work/moved/share/velk/velk-two.velk" "$work/other/ISSUE3.VELK"
cp "$data" "$work/other/ISSUE3.DAT"
for given in ISSUE3.VELK ISSUE3.DAT; do
  run_velk "$work/moved/bin/velk" --issue="$work/other/$given" || fail "--issue=$given ended with $?"
  reached_menu || fail "--issue=$given did not reach the main menu: $(cat "$work/errors.txt")"
  left_nothing "--issue=$given" "$work/runtime/velk"
done
cmp -s "$work/other/ISSUE3.VELK" "$work/moved/share/velk/velk-two.velk" || fail "--issue changed FILE"
cmp -s "$work/other/ISSUE3.DAT" "$data" || fail "--issue changed the data file"
[ "$(entries "$work/other" | tr '\n' ' ')" = "ISSUE3.DAT ISSUE3.VELK " ] || fail "--issue wrote beside FILE"
head -c 100000 "$work/other/ISSUE3.VELK" > "$work/other/CUT.VELK"
status=0
run_velk "$work/moved/bin/velk" --issue="$work/other/CUT.VELK" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l < "$work/errors.txt")" -eq 1 ] &&
  grep -q "CUT.VELK: cut short" "$work/errors.txt" ||
  fail "a cut issue file: exit $status, $(cat "$work/errors.txt")"
[ ! -e "$work/runtime/velk" ] || fail "a run folder was made for a cut issue file"
left_nothing "a cut issue file" "$work/runtime/velk"
rm "$work/other/CUT.VELK"
status=0
run_velk "$work/moved/bin/velk" --issue="$work/other/MISSING.DAT" || status=$?
[ "$status" -eq 2 ] && grep -q "MISSING.DAT" "$work/errors.txt" ||
  fail "--issue with a missing file: exit $status, $(cat "$work/errors.txt")"
status=0
run_velk "$work/moved/bin/velk" --issue="$work/other" || status=$?
[ "$status" -eq 2 ] && grep -q "other: a folder, not a data file" "$work/errors.txt" ||
  fail "--issue with a folder: exit $status, $(cat "$work/errors.txt")"

# 5. A folder that holds the data file runs the issue right there, as on DOS: no run folder.
cp "$data" "$work/empty/"
rm -rf "$work/runtime/velk"
run_velk "$work/moved/bin/velk" || fail "velk beside its data file ended with $?"
reached_menu || fail "no main menu beside the data file"
[ ! -e "$work/runtime/velk" ] || fail "a run folder was made though the folder holds the data file"
[ "$(entries "$work/empty")" = "VELK-TWO.DAT" ] || fail "the unpacked files stayed: $(entries "$work/empty")"
rm "$work/empty/VELK-TWO.DAT"

# 6. No issue file anywhere: the program says so in one line, and nothing is made.
mv "$work/moved/share/velk/velk-two.velk" "$work/other/"
status=0
run_velk "$work/moved/bin/velk" || status=$?
[ "$status" -eq 1 ] && grep -q "no issue to show: velk-two.velk is not installed" "$work/errors.txt" ||
  fail "velk without any issue file: exit $status, $(cat "$work/errors.txt")"
[ ! -e "$work/runtime/velk" ] || fail "a run folder was made for no issue"
left_nothing "no issue file" "$work/runtime/velk"
mv "$work/other/velk-two.velk" "$work/moved/share/velk/"

# 7. Ctrl+C, SIGTERM and SIGHUP end the issue as Esc does, and the run folders go after it. The
# three readers run at once, each in a folder of its own. The real clock, so that the runs wait
# in the main menu for the signal; each run says by its snapshot that it is there.
printf 'enter space snap:menu wait:600000\n' > "$work/wait.keys"
signals=(INT TERM HUP)
for s in "${signals[@]}"; do
  mkdir -p "$work/snaps-$s"
  (cd "$work/empty" && exec "$work/moved/bin/velk" --frontend=headless --clock=real \
    --keys="$work/wait.keys" --snap-dir="$work/snaps-$s" > "$work/screen-$s.txt" 2>&1) &
  pids+=($!)
done
for s in "${signals[@]}"; do
  for _ in $(seq 600); do
    [ -f "$work/snaps-$s/menu.json" ] && break
    sleep 0.1
  done
  [ -f "$work/snaps-$s/menu.json" ] || fail "the run for SIG$s did not reach the main menu"
done
folders=$(entries "$work/runtime/velk")
[ "$(echo "$folders" | wc -l)" -eq 3 ] || fail "three readers at once share run folders: $folders"
for f in $folders; do
  [ -f "$work/runtime/velk/$f/VELKZINE.EXE" ] || [ -f "$work/runtime/velk/$f/velkzine.exe" ] ||
    fail "run folder $f holds no unpacked files: $(entries "$work/runtime/velk/$f")"
done
for i in "${!signals[@]}"; do
  kill -"${signals[$i]}" "${pids[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  [ "$status" -eq 0 ] || fail "SIG${signals[$i]} ended velk with $status: $(cat "$work/screen-${signals[$i]}.txt")"
done
pids=()
left_nothing "signals" "$work/runtime/velk"
echo "installed issue: all cases passed"
