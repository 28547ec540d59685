#!/usr/bin/env bash
# What the browser edition needs beyond scripts/setup.sh: Debian's emscripten, the three engines
# of the browser tests (chromium, firefox-esr, WebKit's driver and MiniBrowser) with a sound server
# for firefox-esr and a display for WebKit, node and npm where the machine has none, the libraries
# built for the browser (into DEPS), and the browser tests' node modules. Safe to run again.
#   scripts/setup-web.sh DEPS
set -euo pipefail
deps=${1:?usage: setup-web.sh DEPS}
root=$(cd "$(dirname "$0")/.." && pwd)
packages=(emscripten chromium firefox-esr webkit2gtk-driver pulseaudio xvfb dpkg-dev pkg-config
  xz-utils)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
"$root/scripts/build-web-deps.sh" "$deps"
# puppeteer-core from the lockfile; it never downloads a browser.
web_tests="$root/tests/web"
if [ -f "$web_tests/package-lock.json" ] &&
  ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.package-lock.json" 2>/dev/null; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
