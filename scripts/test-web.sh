#!/usr/bin/env bash
# The web build in a real browser: builds it (scripts/build-web.sh), makes the pictures it must
# match with the native replay tool, serves the site on 127.0.0.1 and drives Debian's chromium,
# headless, through puppeteer-core (tests/web/web_test.js; a gamepad, a mouse and touch in
# tests/web/devices_test.js; phones of every common size in tests/web/phone_test.js). Each prints
# "N passed, N failed".
# puppeteer-core comes from npm at the version of tests/web/package-lock.json, installed once
# into the dependency cache outside the clone; no browser is downloaded.
# The figures the run measures are written to build-web/web-figures.json, its screenshots (a
# desktop and a Pixel 5 in both orientations: the title, the town and a hoe's screen; every phone
# size on four screens, in phones/) to build-web/web-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/build-web.sh >/dev/null
cmake --build build --target corvellan-replay corvellan-text-census >/dev/null
# Debian's emscripten needs Debian's node modules (as in scripts/build-web.sh).
NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3} \
  cmake --build build-web --target corvellan-text-census >/dev/null

cache=${CORVELLAN_DEPS_CACHE:-$HOME/.cache/corvellan-deps}
modules=$cache/npm/$(sha256sum tests/web/package-lock.json | cut -c1-16)
if [ ! -f "$modules/.complete" ]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp tests/web/package.json tests/web/package-lock.json "$modules/"
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  touch "$modules/.complete"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-web-XXXXXX")
server_pid="" slow_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "$slow_pid" ] && kill "$slow_pid" 2>/dev/null && wait "$slow_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

build/corvellan-replay tests/web/golden.replay "$work/golden"
build/corvellan-replay tests/web/screens.replay "$work/screens"

status=0
build/corvellan-text-census build/data/DejaVuSans-Bold.ttf >"$work/census-native.txt"
NODE_PATH=/usr/share/nodejs node --no-experimental-fetch build-web/corvellan-text-census.js \
  build/generated/web/DejaVuSans-Bold.ttf >"$work/census-web.txt"
if cmp -s "$work/census-native.txt" "$work/census-web.txt" && [ -s "$work/census-web.txt" ]; then
  echo "PASS the browser draws every text as the desktop does ($(wc -l <"$work/census-web.txt") texts)"
else
  echo "FAIL the browser draws these texts otherwise than the desktop (NUMBER WIDTH HEIGHT DIGEST):"
  diff "$work/census-native.txt" "$work/census-web.txt" | head -n 20
  status=1
fi

# A copy, which the test turns into a new build of the site to see the offline copy replaced.
cp -r build-web/site "$work/site"
node scripts/serve-web.mjs "$work/site" 0 --log "$work/server.log" >"$work/server.out" &
server_pid=$!
for _ in $(seq 600); do  # the server compresses the site first: a few seconds
  [ -s "$work/server.out" ] && break
  sleep 0.05
done
url=$(head -n 1 "$work/server.out")
[ -n "$url" ] || { echo "test-web: the server did not start"; exit 1; }

NODE_PATH=$modules/node_modules node tests/web/web_test.js "$url" "$work/golden" \
  "$root/build-web/web-figures.json" "$work/server.log" "$work/site" || status=1
# A gamepad, a mouse and a finger on the same site.
NODE_PATH=$modules/node_modules node tests/web/devices_test.js "$url" "$work/golden" || status=1
# Phones of every common size, in both orientations.
NODE_PATH=$modules/node_modules node tests/web/phone_test.js "$url" "$root/build-web/web-shots" \
  "$root/build-web/web-figures.json" || status=1

# A phone's first visit on a slow line, on a copy of its own served as a plain static host would.
cp -r build-web/site "$work/slow-site"
node scripts/serve-web.mjs "$work/slow-site" 0 --gzip --line 200000 40 --log "$work/slow.log" \
  >"$work/slow.out" &
slow_pid=$!
for _ in $(seq 100); do
  [ -s "$work/slow.out" ] && break
  sleep 0.05
done
NODE_PATH=$modules/node_modules node tests/web/first_visit_test.js "$(head -n 1 "$work/slow.out")" \
  "$work/screens" "$root/build-web/web-figures.json" "$work/slow.log" "$work/slow-site" \
  "${CORVELLAN_FIRST_VISITS:-1}" || status=1
exit "$status"
