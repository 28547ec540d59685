#!/usr/bin/env bash
# A second issue, built into an issue file from the small content folder
# tests/fixtures/second_issue with the same tool as this project's own: walked headless by the
# same program, it shows its own menus, screens, article, tall art and pictures, and its data
# file opens with its own key.
set -euo pipefail
velk=$(realpath "$1") issue=$(realpath "$2") snapshot_text=$(realpath "$3")
. "$(dirname "${BASH_SOURCE[0]}")/snapshot_shows.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > walk.keys <<'KEYS'
snap:intro_picture enter space snap:menu
enter snap:introduction
enter wait:700 snap:notes enter
down enter snap:members enter
down enter wait:700 snap:contact enter esc
down enter snap:interviews enter snap:article esc esc
down down down enter enter snap:tall end snap:tall_end esc esc
esc snap:closing enter
KEYS
"$velk" --issue="$issue" --frontend=headless --keys=walk.keys --audio-out=song.wav > screen.txt

fail() { echo "$1"; exit 1; }
mode() { grep -o '"mode": [0-9]*' "$1.json" | grep -o '[0-9]*$'; }

[ "$(mode intro_picture)" = 257 ] || fail "the intro picture is not shown in the picture mode"
[ "$(mode members)" = 257 ] || fail "the members picture is not shown in the picture mode"
shows menu "LAMPLIGHT status" "-> Lamp Intro" "-> Talks" "-> Tall Art" ".: Lamplight Notes :."
shows introduction "-> intro 1" "-> intro 4" ".: Lamplight introduction entry 1 :."
shows notes "LAMPLIGHT notes screen" "ress" "nter"
shows contact "LAMPLIGHT contact screen, stored as cell pairs" "ress"
shows interviews "-> inter 1" "-> inter 5" ".: Lamplight interviews entry 1 :."
shows article "Lamp interviews 1" "Wick" "Oil Board" "The lamplight article LINT1.INT" "[15/43]"
shows tall "LAMPLIGHT tall 1 row 1"
shows tall_end "LAMPLIGHT tall 1 row 30" "LAMPLIGHT tall 1 row 6"
shows closing "LAMPLIGHT closes"
# The song plays: the sound output is not all silence.
[ "$(od -An -tx1 -j44 -N400000 song.wav | tr -d ' 0\n' | wc -c)" -gt 0 ] || fail "the song is silent"
# The whole run left nothing behind but what the walk wrote.
ls | sort > files.txt
grep -qiE '^(~temp\.da~|velkdata\.exe|font[1-6]\.exe|velkzine\.exe|intro\.gif|memb\.gif)$' files.txt &&
  fail "the issue left its unpacked files behind: $(cat files.txt)"
echo "the second issue walks as its content says"
