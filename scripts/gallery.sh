#!/usr/bin/env bash
# Renders the gallery from a build: every stored screen as drawn (the tall ones whole), and
# snapshots of the magazine running headless: both pictures, the menu, the saver and the same
# article page in each character set. Usage: scripts/gallery.sh [BUILD] [OUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$root/docs/gallery}
art="$build/tools/velk-art"
velk="$build/app/velk"
for tool in "$art" "$velk"; do
  [ -x "$tool" ] || { echo "gallery: $tool is missing; build first" >&2; exit 1; }
done
[ -f "$build/issue/VELK-TWO.DAT" ] || { echo "gallery: no data file in $build/issue; build first" >&2; exit 1; }

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stored screens, each as it stands in content/screens.
for ans in "$root"/content/screens/*.ans; do
  name=$(basename "$ans" .ans)
  "$art" show "$ans" --png "$out/screen-$name.png"
done

# The magazine itself, on the virtual clock.
cp "$build/issue/VELK-TWO.DAT" "$work/"
mkdir -p "$work/snaps"
cat > "$work/walk.keys" <<'KEYS'
snap:picture-intro enter          # the intro picture, then its title screen
snap:intro space                  # any key ends the title screen
wait:500 snap:menu
enter down enter wait:300 snap:picture-members enter esc
alt-s wait:3000 snap:saver esc
down enter enter wait:500         # the first interview
0 wait:200 snap:font-0
1 wait:200 snap:font-1
2 wait:200 snap:font-2
3 wait:200 snap:font-3
4 wait:200 snap:font-4
5 wait:200 snap:font-5
6 wait:200 snap:font-6
0 wait:200 esc esc                # the magazine's own set again
down down down enter wait:300 snap:menu-top-art
esc esc wait:500
KEYS
(cd "$work" && "$velk" --frontend=headless --keys=walk.keys --snap-dir=snaps >/dev/null)
for png in "$work"/snaps/*.png; do
  cp "$png" "$out/$(basename "$png")"
done
# Every picture holds at most 256 colours: where ImageMagick is at hand, store them with a
# palette, which halves the files and changes no pixel, and without the time they were made, so
# a picture that did not change stays the same file.
if command -v convert >/dev/null; then
  for png in "$out"/*.png; do
    convert "$png" -strip -define png:compression-level=9 "PNG8:$png.tmp" && mv "$png.tmp" "$png"
  done
fi
echo "gallery: $(ls "$out" | wc -l) pictures in $out"
