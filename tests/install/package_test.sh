#!/usr/bin/env bash
# The Debian package: built with CPack from the build folder, its files listed against the
# expected ones, its version the program's, its dependencies from dpkg-shlibdeps, lintian with
# no errors, and the desktop entry, the AppStream metadata and the man pages validated.
# Arguments: the build folder, the list of expected files.
set -euo pipefail
build=$1
expected=$2
for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli groff man; do
  command -v "$tool" > /dev/null || {
    echo "SKIP: $tool is missing (scripts/setup.sh installs it)"
    exit 77
  }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/velk-package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
version=$("$build/app/velk" --version | sed 's/^velk //')
deb="$work/out/velk_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"

# The files, against the list (the man pages' links as links).
dpkg-deb -c "$deb" |
  awk '$1 !~ /^d/ { p = $6; sub("^\\./", "/", p); if ($7 == "->") p = p " -> " $8; print p }' |
  sort > "$work/files.txt"
grep -v '^#' "$expected" | sed '/^$/d' | sort > "$work/expected.txt"
diff -u "$work/expected.txt" "$work/files.txt" > "$work/files.diff" ||
  fail "the package's files differ from $expected:$(printf '\n')$(cat "$work/files.diff")"

# Its control fields.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2 libadplug libpng16 libchafa0 libx11-6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
size=$(dpkg-deb -f "$deb" Installed-Size)
[ "$size" -gt 0 ] || fail "no Installed-Size"

# Lintian: no errors; the warnings left are said in the output.
lintian --fail-on error --allow-root --suppress-tags binary-has-unneeded-section "$deb" \
  > "$work/lintian.txt" 2>&1 || fail "lintian:$(printf '\n')$(cat "$work/lintian.txt")"
cat "$work/lintian.txt"

# What the desktop and the man reader get.
dpkg-deb -x "$deb" "$work/root"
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
echo "package: $(basename "$deb"), Installed-Size $size KB"
echo "Depends: $depends"
