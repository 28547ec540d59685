#!/usr/bin/env bash
# An organiser's issue from the tools alone: `velk-issue new`, then changed as an organiser would
# (the issue's name, a section's title, an article, a menu of 3 entries, a tall screen of 40
# rows), checked, built into one issue file with `velk-issue build`, and read by the stock velk
# headless from an empty folder: every change shows. Then the same file damaged (cut, a section's
# checksum wrong, a version from the future, a file of another kind) is refused with one line and
# exit 1, with nothing written anywhere.
#   organiser_issue_test.sh VELK TOOLS_DIR SNAPSHOT_TEXT
set -euo pipefail
velk=$(realpath "$1") tools=$(realpath "$2") snapshot_text=$(realpath "$3")
snaps=snaps # the snapshots, in the work folder
. "$(dirname "${BASH_SOURCE[0]}")/snapshot_shows.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/velk-organiser-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cd "$work"
mkdir -m 700 runtime home empty snaps
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
unset XDG_CACHE_HOME

# 1. A new issue, changed.
"$tools/velk-issue" new my-issue > new.log || fail "velk-issue new: $(cat new.log)"
issue=my-issue/issue.txt
sed -i 's/^name .*/name "Lantern Weekly"/' "$issue"
sed -i 's/title "Talks with artists "/title "Three talks by lantern light "/' "$issue"
# The interviews: three entries, each with its article.
python3 - "$issue" << 'PY'
import sys
p = sys.argv[1]
s = open(p).read()
start, end = s.index("section interviews"), s.index("section pack-reviews")
entries = "".join(
    f'entry\n  tag "-> talk {n}"\n  title "Talk number {n} "\n  opens TALK{n}.INT\n'
    f'  heading "Talk {n}"\n  author "Wick"\n  location "Oil Board"\n\n' for n in (1, 2, 3))
s = s[:start] + 'section interviews\n  tag "-> Talks"\n  title "Three talks by lantern light "\n\n' + entries + s[end:]
s = s.replace("opens tall1 rows 40", "opens koi rows 40")
open(p, "w").write(s)
PY
for n in 2 3; do printf '^{white}TALK %s\n{grey}The words of talk %s.\n' $n $n > my-issue/articles-src/TALK$n.INT.txt; done
printf '^{white}LANTERN NEWS\n{grey}The lamps are lit on every board this week.\n' > my-issue/articles-src/WORDS1.ART.txt
rm my-issue/screens/tall1.ans
for row in $(seq 1 40); do printf 'KOI ROW %d\r\n' "$row"; done > my-issue/screens/koi.ans

"$tools/velk-check" my-issue > check.log || fail "velk-check: $(cat check.log)"
mkdir dos-folder
"$tools/velk-issue" build my-issue my.velk --data-file dos-folder/VELK-TWO.DAT > build.log 2>&1 ||
  fail "velk-issue build: $(cat build.log)"
[ -s my.velk ] || fail "velk-issue build wrote no issue file"
"$tools/velk-issue" info my.velk > info.log 2>&1 || fail "velk-issue info: $(cat info.log)"
grep -q "Lantern Weekly" info.log || fail "velk-issue info does not name the issue: $(cat info.log)"

# 2. Read by the stock program, headless, from an empty folder.
cat > walk.keys << 'KEYS'
snap:intro_picture enter space snap:menu
down snap:menu_interviews enter snap:interviews down down down snap:interviews_last
enter snap:talk3 esc esc
down down enter enter snap:article esc esc
down enter enter snap:tall end snap:tall_end esc esc
esc snap:closing enter
KEYS
(cd empty && "$velk" --frontend=headless --issue="$work/my.velk" --keys="$work/walk.keys" \
  --snap-dir="$work/snaps" > "$work/screen.txt" 2> "$work/errors.txt") ||
  fail "velk ended with $?: $(cat errors.txt)"
shows menu_interviews "-> Talks" ".: Three talks by lantern light :."
shows interviews "-> talk 1" "-> talk 2" "-> talk 3" ".: Talk number 1 :."
lacks interviews "-> talk 4"
shows interviews_last ".: Talk number 3 :."
shows talk3 "Talk 3" "Wick" "Oil Board" "The words of talk 3."
shows article "LANTERN NEWS" "The lamps are lit on every board this week."
shows tall "KOI ROW 1" "KOI ROW 25"
lacks tall "KOI ROW 26"
shows tall_end "KOI ROW 16" "KOI ROW 40"
[ -z "$(ls -A empty)" ] || fail "the start folder was written to: $(ls -A empty)"
[ -z "$(ls -A runtime)" ] || fail "the run folder was left behind: $(ls -AR runtime)"

# A desktop's double-click runs `velk FILE`: the file is the issue, as with --issue.
printf 'enter space snap:by_name esc\n' > name.keys
(cd empty && "$velk" --frontend=headless --keys="$work/name.keys" --snap-dir="$work/snaps" \
  "$work/my.velk" > "$work/screen.txt" 2> "$work/errors.txt") ||
  fail "velk FILE ended with $?: $(cat errors.txt)"
shows by_name "-> Talks"
[ -z "$(ls -A empty)$(ls -A runtime)" ] || fail "velk FILE left files behind"

# 3. Damaged issue files: one line, exit 1, nothing written.
size=$(stat -c %s my.velk)
head -c $((size / 2)) my.velk > cut.velk
cp my.velk crc.velk
last=$(od -An -tu1 -j $((size - 1)) -N1 my.velk | tr -d ' ')
printf "$(printf '\\%03o' $(((last + 1) % 256)))" | dd of=crc.velk bs=1 seek=$((size - 1)) conv=notrunc 2> /dev/null
cp my.velk new.velk
printf '\143\000' | dd of=new.velk bs=1 seek=12 conv=notrunc 2> /dev/null
printf 'PK\003\004 a zip, not an issue' > foreign.velk
# Each from an empty folder, and from a folder that holds a data file, as a reader's DOS folder.
dos_before=$(ls -l --time-style=full-iso dos-folder; cksum dos-folder/*)
for run in empty/cut empty/crc empty/new empty/foreign dos-folder/cut dos-folder/foreign; do
  folder=${run%/*} damaged=${run#*/}
  rm -rf snaps/*
  code=0
  (cd "$folder" && "$velk" --frontend=headless --issue="$work/$damaged.velk" --keys="$work/walk.keys" \
    --snap-dir="$work/snaps" > "$work/out.txt" 2> "$work/errors.txt") || code=$?
  [ "$code" = 1 ] || fail "$damaged.velk: exit $code, not 1: $(cat errors.txt out.txt)"
  lines=$(cat out.txt errors.txt | wc -l)
  [ "$lines" = 1 ] || fail "$damaged.velk: $lines lines, not one: $(cat out.txt errors.txt)"
  grep -q "$damaged.velk" errors.txt || fail "$damaged.velk: the line does not name the file: $(cat errors.txt)"
  [ -z "$(ls -A empty)" ] || fail "$damaged.velk: the start folder was written to: $(ls -A empty)"
  [ -z "$(ls -A runtime)" ] || fail "$damaged.velk: a run folder was made: $(ls -AR runtime)"
  [ -z "$(ls -A snaps)" ] || fail "$damaged.velk: snapshots were written: $(ls -A snaps)"
  [ "$(ls -l --time-style=full-iso dos-folder; cksum dos-folder/*)" = "$dos_before" ] ||
    fail "$damaged.velk: the folder with the data file was written to: $(ls -l dos-folder)"
  echo "$run.velk: $(cat errors.txt)"
done
echo "an organiser's issue, built with the tools alone, reads as it was written"
