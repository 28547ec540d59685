#!/usr/bin/env bash
# Installs the Debian packages the build needs (through sudo when not root). Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config gzip
  libgtest-dev libbenchmark-dev
  libsdl2-dev libadplug-dev libbinio-dev libpng-dev libchafa-dev libgif-dev libcli11-dev
  console-setup-linux xfonts-shinonome pcf2bdf bdf2psf clang libclang-rt-14-dev
  xvfb xdotool x11-utils imagemagick tmux procps bc libx11-dev
  dpkg-dev fakeroot file lintian desktop-file-utils appstream groff-base man-db
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
