#!/usr/bin/env bash
# The Debian packages (the program, velk, and the organisers' tools, velk-tools): built with CPack
# from the build folder, their files listed against the expected ones, their version the
# program's, their dependencies from dpkg-shlibdeps, lintian with no errors and no warnings, and
# the desktop entry, the AppStream metadata and the man pages validated.
# Arguments: the build folder, the list of expected files.
set -euo pipefail
build=$1
expected=$2
. "$(dirname "${BASH_SOURCE[0]}")/install_test_setup.sh"
need_tools "scripts/setup.sh installs it" \
  cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli groff man
make_work package

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
version=$("$build/app/velk" --version | sed 's/^velk //')
arch=$(dpkg --print-architecture)
deb="$work/out/velk_${version}_$arch.deb"
tools_deb="$work/out/velk-tools_${version}_$arch.deb"
for d in "$deb" "$tools_deb"; do [ -f "$d" ] || fail "no $d: $(ls "$work/out")"; done

# The files, against the list (the man pages' links as links), each after its package's name.
for d in "$deb" "$tools_deb"; do
  name=$(dpkg-deb -f "$d" Package)
  dpkg-deb -c "$d" |
    awk -v pkg="$name" '$1 !~ /^d/ { p = $6; sub("^\\./", "/", p); if ($7 == "->") p = p " -> " $8; print pkg " " p }'
done | sort > "$work/files.txt"
grep -v '^#' "$expected" | sed '/^$/d' | sort > "$work/expected.txt"
diff -u "$work/expected.txt" "$work/files.txt" > "$work/files.diff" ||
  fail "the packages' files differ from $expected:$(printf '\n')$(cat "$work/files.diff")"

# Their control fields: the program's version, the dependencies found in their programs, and a
# game in the games section with nothing in /usr/bin, as Debian's games are.
for d in "$deb" "$tools_deb"; do
  [ "$(dpkg-deb -f "$d" Version)" = "$version" ] || fail "$(basename "$d"): version is not $version"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "velk is not in the games section"
[ "$(dpkg-deb -f "$tools_deb" Section)" != games ] || fail "the tools are in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2 libadplug libpng16 libchafa0 libx11-6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
tools_depends=$(dpkg-deb -f "$tools_deb" Depends)
for lib in libc6 libpng16 console-setup-linux pcf2bdf bdf2psf; do
  [[ "$tools_depends" == *"$lib"* ]] || fail "velk-tools' Depends lacks $lib: $tools_depends"
done
size=$(dpkg-deb -f "$deb" Installed-Size)
tools_size=$(dpkg-deb -f "$tools_deb" Installed-Size)
[ "$size" -gt 0 ] && [ "$tools_size" -gt 0 ] || fail "no Installed-Size"

# Lintian: neither errors nor warnings; the full output is shown.
for d in "$deb" "$tools_deb"; do
  lintian --fail-on error,warning --allow-root --suppress-tags binary-has-unneeded-section "$d" \
    > "$work/lintian.txt" 2>&1 || fail "lintian on $(basename "$d"):$(printf '\n')$(cat "$work/lintian.txt")"
  cat "$work/lintian.txt"
done

# What the desktop and the man reader get.
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -x "$tools_deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/velk.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$work/root"/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"
for size in 48 128 256; do
  file "$work/root/usr/share/icons/hicolor/${size}x$size/apps/velk.png" |
    grep -q "PNG image data, $size x $size" || fail "the ${size}px icon is not ${size}x$size"
done
for page in "$work"/root/usr/share/man/man*/*.gz; do
  [ -L "$page" ] && continue
  warnings=$(zcat "$page" | groff -man -ww -z -Tutf8 2>&1)
  [ -z "$warnings" ] || fail "groff on $(basename "$page"):$(printf '\n')$warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "man --warnings on $(basename "$page"):$(printf '\n')$warnings"
done
for link in "$work"/root/usr/share/man/man1/velk-*.1.gz; do
  [ -e "$link" ] || fail "$(basename "$link") leads nowhere"
done
# The tools' package alone makes an issue a reader runs: a new issue, checked and built by the
# packaged programs only (no source tree, no build), then read by the packaged velk.
tools=$work/root/usr/bin
(cd "$work" && "$tools/velk-issue" new made > /dev/null && "$tools/velk-check" made > check.log &&
  "$tools/velk-issue" build made made.velk > build.log 2>&1) ||
  fail "the packaged tools did not make an issue: $(cat "$work/check.log" "$work/build.log" 2> /dev/null)"
mkdir -p "$work/start" "$work/snaps"
printf 'enter space snap:menu esc\n' > "$work/menu.keys"
(cd "$work/start" && XDG_RUNTIME_DIR=$work/start HOME=$work "$work/root/usr/games/velk" \
  --frontend=headless --issue="$work/made.velk" --keys="$work/menu.keys" --snap-dir="$work/snaps" \
  > /dev/null 2> "$work/run.log") || fail "the packaged velk did not run the issue: $(cat "$work/run.log")"
grep -q -- "-> Intro" "$work/snaps/menu.json" || fail "the packaged velk did not show the new issue's menu"

echo "package: $(basename "$deb"), Installed-Size $size KB"
echo "Depends: $depends"
echo "package: $(basename "$tools_deb"), Installed-Size $tools_size KB"
echo "Depends: $tools_depends"
