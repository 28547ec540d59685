#!/usr/bin/env bash
# The desktop knows an issue file: installed into a temporary prefix, the shared-mime-info type
# names an issue file by its magic (whatever its name) and by its .velk name, leaves other files
# alone, and the menu entry is what opens it, with the file on its command line.
# Arguments: the build folder, and an issue file to ask about (optional: else one is made of the
# magic and a header alone).
set -euo pipefail
build=$1
issue=${2:-}
. "$(dirname "${BASH_SOURCE[0]}")/install_test_setup.sh"
need_tools "xdg-utils, shared-mime-info, desktop-file-utils, libglib2.0-bin" \
  xdg-mime update-mime-database update-desktop-database gio
make_work mime

cmake --install "$build" --prefix "$work/prefix" --component velk > "$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
share=$work/prefix/share
[ -f "$share/mime/packages/velk.xml" ] || fail "the MIME type is not installed in share/mime/packages"
update-mime-database "$share/mime" > /dev/null 2>&1 || fail "update-mime-database refused velk.xml"
update-desktop-database "$share/applications" || fail "update-desktop-database failed"

# The desktop's own view, as GNOME's file manager asks it (gio), with nothing of the user's.
mkdir -p "$work/home/data" "$work/home/config"
ask() {
  env -i PATH="$PATH" HOME="$work/home" XDG_CURRENT_DESKTOP=GNOME \
    XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
    XDG_DATA_DIRS="$share:/usr/share" xdg-mime query "$@"
}

mkdir "$work/files"
if [ -n "$issue" ]; then
  cp "$issue" "$work/files/issue.velk"
else
  printf 'VELK-ISSUE\x1a\x00\x01\x00\x00\x00\x14\x00\x00\x00' > "$work/files/issue.velk"
fi
cp "$work/files/issue.velk" "$work/files/renamed.bin"
cp "$work/files/issue.velk" "$work/files/NONAME"
printf 'VELK-ISSUF\x1a\x00 not an issue\n' > "$work/files/almost.bin"
printf 'just some notes\n' > "$work/files/notes.txt"
while read -r file expected; do
  got=$(ask filetype "$work/files/$file")
  [ "$got" = "$expected" ] || fail "$file is taken for '$got', not $expected"
done << 'TABLE'
issue.velk application/x-velk-issue
renamed.bin application/x-velk-issue
NONAME application/x-velk-issue
almost.bin application/octet-stream
notes.txt text/plain
TABLE

got=$(ask default application/x-velk-issue)
[ "$got" = velk.desktop ] || fail "an issue file opens with '$got', not velk.desktop"
exec_line=$(grep '^Exec=' "$share/applications/velk.desktop")
[[ "$exec_line" == *" %f" ]] || fail "the menu entry does not take the file: $exec_line"
echo "the desktop opens an issue file with velk: $exec_line"
