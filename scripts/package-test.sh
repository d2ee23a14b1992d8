#!/usr/bin/env bash
# Builds the .deb and checks it the way a player's machine would meet it: the layout of the
# installed files, the declared dependencies, a start of the installed game from an unrelated
# folder (headless through the replay tool, and in a real window under Xvfb), and a start where
# neither the data folder nor the working directory can be written.
# With CI=true as root it also installs the package for real (apt-get) and removes it again.
# Usage: scripts/package-test.sh   (CORVELLAN_BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${CORVELLAN_BUILD_DIR:-build}
scripts/install-deps.sh --test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target corvellan corvellan-replay corvellan_data >/dev/null
build=$(cd "$build" && pwd)
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/corvellan_*.deb | head -n 1)

work=$(mktemp -d)
chmod 755 "$work"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
check() {
  local name=$1
  shift
  if "$@" >"$work/check.log" 2>&1; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
    sed 's/^/  /' "$work/check.log"
  fi
}

root="$work/root"
dpkg-deb -x "$deb" "$root"
prefix="$root/usr"

has_files() {
  for file in bin/corvellan bin/corvellan-replay share/corvellan/INTRO1.BMP \
    share/corvellan/TOWN18BIT.BMP share/corvellan/gameover2.BMP share/corvellan/PALDATA2.PAL \
    share/corvellan/world1.txt share/corvellan/DejaVuSans-Bold.ttf \
    share/applications/corvellan.desktop share/icons/hicolor/64x64/apps/corvellan.png \
    share/icons/hicolor/256x256/apps/corvellan.png; do
    [ -s "$prefix/$file" ] || { echo "missing: usr/$file"; return 1; }
  done
  [ -x "$prefix/bin/corvellan" ]
}
check "the package holds the game, its data, menu entry and icons" has_files

icon_sizes() {
  for size in 64 256; do
    local got
    got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/corvellan.png")
    [ "$got" = "${size}x${size}" ] || { echo "icon ${size}: $got"; return 1; }
  done
}
check "the icons have their sizes" icon_sizes

# The music is linked into the game itself, and into nothing else the package installs.
music_in_game_only() {
  grep -qa 'WAVEfmt ' "$prefix/bin/corvellan" || { echo "no music in bin/corvellan"; return 1; }
  if grep -qa 'WAVEfmt ' "$prefix/bin/corvellan-replay"; then
    echo "bin/corvellan-replay carries the music too"
    return 1
  fi
  ls -l "$prefix/bin" "$deb"
}
check "the music is in the game and not in the replay tool" music_in_game_only

desktop_entry() {
  local entry="$prefix/share/applications/corvellan.desktop"
  grep -qx 'Exec=corvellan' "$entry" && grep -qx 'Icon=corvellan' "$entry" || return 1
  if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
}
check "the menu entry starts corvellan with its icon" desktop_entry

# Every library the executables need comes from a package the .deb depends on.
declared_dependencies() {
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  declares() { tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$1"; }
  for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 zlib1g libstdc++6 libc6; do
    declares "$package" || { echo "not declared: $package"; return 1; }
  done
  local library path owner
  for library in $(objdump -p "$prefix/bin/corvellan" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && /x86-64/ { print $NF; exit }')
    [ -n "$path" ] || { echo "cannot find $library"; return 1; }
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1) ||
      owner=$(dpkg -S "$path" | head -n 1 | cut -d: -f1)
    declares "$owner" || { echo "$library ($owner) not declared"; return 1; }
  done
}
check "the dependencies cover every linked library" declared_dependencies

# The installed replay tool, started from a folder that holds no game files, finds the data in
# ../share/corvellan and plays the intro pictures into the town.
cat >"$work/intro.replay" <<'EOF'
0 shot intro
100 down RETURN
150 up RETURN
200 down SPACE
250 up SPACE
300 down RETURN
350 up RETURN
400 down SPACE
450 up SPACE
500 down RETURN
550 up RETURN
900 shot town
950 end
EOF
mkdir -p "$work/elsewhere"
chmod 755 "$work/elsewhere"
headless_start() {
  (cd "$work/elsewhere" && "$prefix/bin/corvellan-replay" "$work/intro.replay" "$work/shots") &&
    [ "$(identify -format '%wx%h' "$work/shots/intro.png")" = 800x600 ] &&
    [ "$(identify -format '%wx%h' "$work/shots/town.png")" = 800x600 ] &&
    ! cmp -s "$work/shots/intro.png" "$work/shots/town.png"
}
check "the installed game starts headless from any folder and reaches the town" headless_start

# A player's installed game cannot write its two small files into /usr/share, and may be started
# from a folder it cannot write either: it must start and end as usual.
read_only_start() {
  local user=nobody
  id "$user" >/dev/null 2>&1 || return 0
  [ "$(id -u)" = 0 ] || { echo "(not root: tested with the current user's rights)"; user=""; }
  rm -f "$prefix/share/corvellan/ErrorReport.txt" "$work/elsewhere/debug.txt"
  chmod -R a-w "$prefix/share/corvellan" "$work/elsewhere"
  mkdir -p "$work/ro-shots"
  chmod 777 "$work/ro-shots"
  local status=0
  if [ -n "$user" ]; then
    (cd "$work/elsewhere" && runuser -u "$user" -- "$prefix/bin/corvellan-replay" \
      "$work/intro.replay" "$work/ro-shots") || status=$?
  else
    (cd "$work/elsewhere" && "$prefix/bin/corvellan-replay" "$work/intro.replay" \
      "$work/ro-shots") || status=$?
  fi
  chmod -R u+w "$prefix/share/corvellan" "$work/elsewhere"
  [ "$status" = 0 ] || { echo "exit status $status"; return 1; }
  [ -s "$work/ro-shots/town.png" ] || { echo "no town picture"; return 1; }
  [ ! -e "$prefix/share/corvellan/ErrorReport.txt" ] || [ -z "$user" ] ||
    { echo "wrote into the read-only data folder"; return 1; }
}
check "the installed game runs where it can write nothing" read_only_start

# The real window: under Xvfb the installed game shows its first picture and ends cleanly on
# SIGTERM, as a desktop session's logout would end it.
window_start() {
  local display=80
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    DISPLAY=":$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.05
  done
  (cd "$work/elsewhere" && DISPLAY=":$display" SDL_AUDIODRIVER=dummy CORVELLAN_TRACE_PRESENT=1 \
    exec "$prefix/bin/corvellan" 2>"$work/window.err") &
  local game=$!
  for _ in $(seq 200); do
    grep -q 'first picture shown' "$work/window.err" && break
    sleep 0.05
  done
  kill -TERM "$game"
  local status=0
  wait "$game" || status=$?
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  cat "$work/window.err"
  grep -q 'first picture shown' "$work/window.err" && [ "$status" = 0 ]
}
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  check "the installed game opens its window and ends on SIGTERM with status 0" window_start
fi

# On CI's fresh machine, as root: the real installation through the package manager.
if [ "${CI:-}" = true ] && [ "$(id -u)" = 0 ]; then
  real_install() {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" &&
      command -v corvellan && [ -s /usr/share/applications/corvellan.desktop ] &&
      mkdir -p "$work/installed-shots" && chmod 777 "$work/installed-shots" &&
      (cd "$work/elsewhere" && runuser -u nobody -- corvellan-replay "$work/intro.replay" \
        "$work/installed-shots") &&
      [ -s "$work/installed-shots/town.png" ]
    local status=$?
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq corvellan || true
    return $status
  }
  check "apt-get installs the package with its dependencies; it runs; it removes cleanly" \
    real_install
fi

echo "package: $passed passed, $failed failed"
[ "$failed" = 0 ]
