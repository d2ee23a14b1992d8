#!/usr/bin/env bash
# Builds the .deb and checks it the way a player's machine and a distribution would meet it: the
# layout of the installed files (Debian's for games), the declared dependencies and the font taken
# from fonts-dejavu-core, lintian, the AppStream metainfo, the menu entry, the manual pages, the
# copyright file and changelog, a start of the installed game from an unrelated folder (headless
# through the replay tool, and in a real window under Xvfb), and a start where neither the data
# folder nor the working directory can be written. `cmake --install` must give a portable tree
# that carries its own font and the licence files.
# With CI=true as root it also installs the package for real (apt-get), removes it again and
# searches the file system for anything left behind.
# Usage: scripts/package-test.sh   (CORVELLAN_BUILD_DIR picks the build folder, default build;
#        CORVELLAN_DEB=FILE tests that package instead of the one cpack makes there)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${CORVELLAN_BUILD_DIR:-build}
scripts/install-deps.sh --test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target corvellan corvellan-replay corvellan_data \
  corvellan_package_files >/dev/null
build=$(cd "$build" && pwd)
if [ -n "${CORVELLAN_DEB:-}" ]; then
  deb=$(realpath "$CORVELLAN_DEB")  # a .deb made elsewhere, by scripts/release.sh for one
else
  (cd "$build" && cpack -G DEB >/dev/null)
  deb=$(ls -t "$build"/corvellan_*.deb | head -n 1)
fi

work=$(mktemp -d)
chmod 755 "$work"
# The game's runs here keep their settings, games and pictures to themselves, never in the
# user's own folders.
source tests/support/game_folders.sh
source tests/support/skips.sh
use_own_folders "$work/own"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
skipped=0
# A check passes, fails, or returns 77 when this machine cannot run it: skipped, and said why
# (in CI, where every tool is there, skip_status makes that a failure instead).
check() {
  local name=$1 status=0
  shift
  "$@" >"$work/check.log" 2>&1 || status=$?
  if [ "$status" = 0 ]; then
    passed=$((passed + 1))
    echo "ok: $name"
  elif [ "$status" = 77 ]; then
    skipped=$((skipped + 1))
    echo "SKIPPED: $name: $(cat "$work/check.log")"
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
    sed 's/^/  /' "$work/check.log"
  fi
}

root="$work/root"
dpkg-deb -x "$deb" "$root"
prefix="$root/usr"
games="$prefix/games"
data="$prefix/share/games/corvellan"
metainfo="$prefix/share/metainfo/org.corvellan.corvellan.metainfo.xml"
system_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# Files both layouts carry, under their prefix.
common_files=(share/applications/corvellan.desktop share/icons/hicolor/64x64/apps/corvellan.png
  share/icons/hicolor/256x256/apps/corvellan.png share/metainfo/org.corvellan.corvellan.metainfo.xml
  share/man/man6/corvellan.6.gz share/man/man6/corvellan-replay.6.gz
  share/doc/corvellan/LICENSE share/doc/corvellan/changelog.gz)
game_data=(INTRO1.BMP TOWN18BIT.BMP gameover2.BMP PALDATA2.PAL world1.txt keycaps.txt music.ogg)

has_files() {
  local file
  for file in games/corvellan games/corvellan-replay "${common_files[@]}" \
    "${game_data[@]/#/share/games/corvellan/}" share/doc/corvellan/copyright \
    share/doc/corvellan/THIRD-PARTY-NOTICES.gz; do
    [ -s "$prefix/$file" ] || { echo "missing: usr/$file"; return 1; }
  done
  [ -x "$games/corvellan" ] && [ -x "$games/corvellan-replay" ] || return 1
  # Debian's layout for games: nothing in bin, no data folder of the portable layout.
  if [ -e "$prefix/bin" ] || [ -e "$prefix/share/corvellan" ]; then
    echo "portable layout in the .deb"
    return 1
  fi
}
check "the package holds the game in /usr/games, its data, docs, menu entry and icons" has_files

# The .deb carries no copy of the font: a relative link to the file of fonts-dejavu-core, on which
# it depends. Unpacked here, the link gets the system's file as the dependency would give it.
font_from_fonts_package() {
  local link="$data/DejaVuSans-Bold.ttf"
  [ -L "$link" ] || { echo "the font is not a link"; return 1; }
  local target
  target=$(readlink "$link")
  [ "${target#/}" = "$target" ] || { echo "absolute link: $target"; return 1; }
  [ "$(realpath -m "/usr/share/games/corvellan/$target")" = "$system_font" ] ||
    { echo "links to $target"; return 1; }
  [ "$(dpkg -S "$system_font" | cut -d: -f1)" = fonts-dejavu-core ] || return 1
  tr ',' '\n' <<<"$(dpkg-deb -f "$deb" Depends)" | awk '{ print $1 }' | grep -qx fonts-dejavu-core ||
    { echo "fonts-dejavu-core not declared"; return 1; }
  if dpkg-deb -c "$deb" | grep -E '^-.*\.(ttf|otf)$'; then
    echo "font files in the package"
    return 1
  fi
}
check "the game's font comes from fonts-dejavu-core" font_from_fonts_package
mkdir -p "$root$(dirname "$system_font")"
ln -s "$system_font" "$root$system_font"

lintian_clean() {
  # lintian exits 0 on warnings; any E: or W: line fails the check.
  local status=0
  lintian --display-info "$deb" >"$work/lintian.txt" 2>&1 || status=$?
  cat "$work/lintian.txt"
  [ "$status" = 0 ] && ! grep -q '^[EW]: ' "$work/lintian.txt"
}
check "lintian reports no errors and no warnings" lintian_clean

icon_sizes() {
  for size in 64 256; do
    local got
    got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/corvellan.png")
    [ "$got" = "${size}x${size}" ] || { echo "icon ${size}: $got"; return 1; }
  done
}
check "the icons have their sizes" icon_sizes

# The music is one Ogg Vorbis file in the data folder; no program carries a recording of its own.
# The package stays small: at most 5 MB to download and 15 MB installed.
music_file_and_sizes() {
  head -c 4 "$data/music.ogg" | grep -q OggS || { echo "no Ogg file at $data/music.ogg"; return 1; }
  local program
  for program in "$games/corvellan" "$games/corvellan-replay"; do
    if grep -qa 'WAVEfmt ' "$program"; then
      echo "$program carries a WAVE recording"
      return 1
    fi
  done
  local deb_bytes installed_kb
  deb_bytes=$(stat -c %s "$deb")
  installed_kb=$(dpkg-deb -f "$deb" Installed-Size)
  echo ".deb $deb_bytes bytes, installed $installed_kb KB"
  [ "$deb_bytes" -le $((5 * 1024 * 1024)) ] || { echo ".deb over 5 MB"; return 1; }
  [ "$installed_kb" -le $((15 * 1024)) ] || { echo "installed over 15 MB"; return 1; }
}
check "the music is the data's Ogg Vorbis file; the .deb is at most 5 MB, 15 MB installed" \
  music_file_and_sizes

desktop_entry() {
  local entry="$prefix/share/applications/corvellan.desktop"
  grep -qx 'Exec=corvellan' "$entry" && grep -qx 'Icon=corvellan' "$entry" || return 1
  grep -qx 'Categories=Game;.*' "$entry" && grep -q '^Keywords=.' "$entry" || return 1
  desktop-file-validate "$entry"
}
check "the menu entry starts corvellan with its icon, categories and keywords" desktop_entry

# Software centres: the metainfo validates on its own and with the menu entry and icons beside it.
appstream_metainfo() {
  appstreamcli validate --no-net "$metainfo" && appstreamcli validate-tree --no-net "$root" &&
    grep -q '<launchable type="desktop-id">corvellan.desktop</launchable>' "$metainfo" &&
    grep -q '<content_rating type="oars-1.1">' "$metainfo"
}
check "appstreamcli validates the metainfo" appstream_metainfo

# The screenshots point at the README's gallery, as the website serves it: each must exist there.
screenshots_in_gallery() {
  local url count=0
  for url in $(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo"); do
    count=$((count + 1))
    case "$url" in
      https://corvellan.org/docs/gallery/*.png) ;;
      *) echo "not a gallery picture: $url"; return 1 ;;
    esac
    [ -s "docs/gallery/${url##*/}" ] || { echo "no docs/gallery/${url##*/}"; return 1; }
  done
  [ "$count" -gt 0 ]
}
check "the metainfo's screenshots are pictures of the gallery" screenshots_in_gallery

# man renders both pages without a complaint from groff, each with its controls or script, the
# files it reads and writes, and its exit codes.
manual_pages() {
  local page text
  for page in corvellan corvellan-replay; do
    local file="$prefix/share/man/man6/$page.6.gz"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file") || return 1
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null |
      tee "$work/groff.txt"
    [ ! -s "$work/groff.txt" ] || return 1
    for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS"; do
      grep -qx "$section" <<<"$text" || { echo "$page: no $section"; return 1; }
    done
  done
  # Read whole first: grep -q's early exit would leave man writing into a closed pipe.
  grep -qx CONTROLS <<<"$(man -l "$prefix/share/man/man6/corvellan.6.gz")"
}
check "man renders both manual pages" manual_pages

# The copyright file is in Debian's machine-readable format and carries the MIT licence of
# LICENSE; the changelog, the package and the metainfo's newest release name one version.
copyright_and_changelog() {
  local copyright="$prefix/share/doc/corvellan/copyright"
  head -n 1 "$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' || return 1
  # Paragraphs of "Field: value" lines with indented continuations; each Files paragraph has a
  # Copyright and a License.
  awk 'BEGIN { RS = ""; FS = "\n" }
       { files = copyright = license = 0
         for (i = 1; i <= NF; i++) {
           if ($i !~ /^[A-Za-z-]+:( |$)/ && $i !~ /^ /) { print "bad line: " $i; bad = 1 }
           if ($i ~ /^Files: /) files = 1
           if ($i ~ /^Copyright: /) copyright = 1
           if ($i ~ /^License: /) license = 1
         }
         if (files && !(copyright && license)) { print "incomplete: " $1; bad = 1 } }
       END { exit bad }' "$copyright" || return 1
  words() { sed -e 's/^ \.$//' "$@" | tr -s ' \n' '  '; }
  local licence_text
  licence_text=$(sed -n '/^Permission is hereby granted/,$p' LICENSE | words)
  grep -qF "$licence_text" <<<"$(words "$copyright")" || { echo "the MIT text differs from LICENSE"; return 1; }
  local version changelog_version release
  version=$(dpkg-deb -f "$deb" Version)
  changelog_version=$(zcat "$prefix/share/doc/corvellan/changelog.gz" | head -n 1 |
    sed -n 's/^corvellan (\([^)]*\)) .*/\1/p')
  release=$(grep -m 1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
  echo "package $version, changelog $changelog_version, metainfo $release"
  [ "$version" = "$changelog_version" ] && [ "$version" = "$release" ] &&
    zcat "$prefix/share/doc/corvellan/THIRD-PARTY-NOTICES.gz" | cmp -s - THIRD-PARTY-NOTICES &&
    cmp -s "$prefix/share/doc/corvellan/LICENSE" LICENSE
}
check "the copyright file, changelog, licence and notices are there and agree" \
  copyright_and_changelog

# What a player sees names the package's version: --version, --help and the manual page; any
# other argument is refused in one line with status 2, before the game opens anything.
command_line() {
  local version out status
  version=$(dpkg-deb -f "$deb" Version)
  out=$("$games/corvellan" --version)
  echo "--version: $out"
  [ "$(head -n 1 <<<"$out")" = "corvellan $version" ] || return 1
  grep -q "^Corvellan $version, " <<<"$("$games/corvellan" --help)" || return 1
  zcat "$prefix/share/man/man6/corvellan.6.gz" | head -n 1 | grep -qF "\"Corvellan $version\"" ||
    return 1
  status=0
  out=$("$games/corvellan" --windowed 2>&1 >/dev/null) || status=$?
  echo "--windowed: status $status, $out"
  [ "$status" -eq 2 ] && [ "$(wc -l <<<"$out")" -eq 1 ]
}
check "--version, --help and the manual page name the package's version; a wrong argument exits 2" \
  command_line

# Every library the executables need comes from a package the .deb depends on.
declared_dependencies() {
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  declares() { tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$1"; }
  for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 zlib1g libstdc++6 libc6; do
    declares "$package" || { echo "not declared: $package"; return 1; }
  done
  local libraries library path owner
  libraries=$(objdump -p "$games/corvellan" | awk '$1 == "NEEDED" { print $2 }')
  [ -n "$libraries" ] || { echo "objdump read no linked libraries from $games/corvellan"; return 1; }
  for library in $libraries; do
    path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && /x86-64/ { print $NF; exit }')
    [ -n "$path" ] || { echo "cannot find $library"; return 1; }
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1) ||
      owner=$(dpkg -S "$path" | head -n 1 | cut -d: -f1)
    declares "$owner" || { echo "$library ($owner) not declared"; return 1; }
  done
}
check "the dependencies cover every linked library" declared_dependencies

# The installed replay tool, started from a folder that holds no game files, finds the data in
# ../share/games/corvellan and plays the intro pictures into the town.
cp tests/support/intro.replay "$work/intro.replay"
printf '1200 shot town\n1250 end\n' >>"$work/intro.replay"
mkdir -p "$work/elsewhere"
chmod 755 "$work/elsewhere"
# headless_start GAMES_FOLDER SHOTS_FOLDER
headless_start() {
  (cd "$work/elsewhere" && "$1/corvellan-replay" "$work/intro.replay" "$2") &&
    [ "$(identify -format '%wx%h' "$2/intro1.png")" = 800x600 ] &&
    [ "$(identify -format '%wx%h' "$2/town.png")" = 800x600 ] &&
    ! cmp -s "$2/intro1.png" "$2/town.png"
}
check "the installed game starts headless from any folder and reaches the town" \
  headless_start "$games" "$work/shots"

# `cmake --install` for other layouts: the portable tree carries its own font and the licences.
portable_install() {
  local tree="$work/portable"
  cmake --install "$build" --prefix "$tree" >/dev/null || return 1
  local file
  for file in bin/corvellan bin/corvellan-replay "${common_files[@]}" \
    "${game_data[@]/#/share/corvellan/}" share/doc/corvellan/THIRD-PARTY-NOTICES; do
    [ -s "$tree/$file" ] || { echo "missing: $file"; return 1; }
  done
  local font="$tree/share/corvellan/DejaVuSans-Bold.ttf"
  [ -f "$font" ] && [ ! -L "$font" ] || { echo "the font is not a file of its own"; return 1; }
  [ ! -e "$tree/games" ] && [ ! -e "$tree/share/doc/corvellan/copyright" ] || return 1
  headless_start "$tree/bin" "$work/portable-shots"
}
check "cmake --install lays out a portable tree with its own font and the licences" \
  portable_install

# A player's installed game cannot write its two small files into /usr/share, and may be started
# from a folder it cannot write either: it must start and end as usual.
read_only_start() {
  local user=nobody
  if [ "$(id -u)" != 0 ]; then
    echo "(not root: tested with the current user's rights)"
    user=""
  elif ! id "$user" >/dev/null 2>&1; then
    echo "there is no user \"nobody\" to start the game without the right to write"
    return "$(skip_status)"
  fi
  rm -f "$data/ErrorReport.txt" "$data/debug.txt"
  chmod -R a-w "$data" "$work/elsewhere"
  mkdir -p "$work/ro-shots"
  chmod 777 "$work/ro-shots"
  local status=0
  if [ -n "$user" ]; then
    (cd "$work/elsewhere" && runuser -u "$user" -- "$games/corvellan-replay" \
      "$work/intro.replay" "$work/ro-shots") || status=$?
  else
    (cd "$work/elsewhere" && "$games/corvellan-replay" "$work/intro.replay" \
      "$work/ro-shots") || status=$?
  fi
  chmod -R u+w "$data" "$work/elsewhere"
  [ "$status" = 0 ] || { echo "exit status $status"; return 1; }
  [ -s "$work/ro-shots/town.png" ] || { echo "no town picture"; return 1; }
  [ ! -e "$data/ErrorReport.txt" ] && [ ! -e "$data/debug.txt" ] || [ -z "$user" ] ||
    { echo "wrote into the read-only data folder"; return 1; }
  [ -z "$(ls -A "$work/elsewhere")" ] || { echo "wrote into the folder it was started from"; return 1; }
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
  (cd "$work/elsewhere" && use_own_folders "$work/own-window" &&
    DISPLAY=":$display" SDL_AUDIODRIVER=dummy CORVELLAN_TRACE_PRESENT=1 \
    exec "$games/corvellan" 2>"$work/window.err") &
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
window_start_if_possible() {
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "Xvfb or xdotool is not installed (scripts/install-deps.sh --test installs them)"
    return "$(skip_status)"
  fi
  window_start
}
check "the installed game opens its window and ends on SIGTERM with status 0" \
  window_start_if_possible

# On CI's fresh machine, as root: the real installation through the package manager, a run as a
# player and one as root (which can write the progress marker into the data folder), the removal,
# and a search for anything left behind: every path the package listed must be gone unless it is
# a folder another package owns, and no new file or folder may carry the game's name.
if [ "${CI:-}" = true ] && [ "$(id -u)" = 0 ]; then
  names_on_disk() {
    find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp \
      -o -path "$PWD" -o -path "$build" -o -path "$work" \) -prune -o -iname '*corvellan*' -print \
      2>/dev/null | sort
  }
  installed_game_runs() {
    local user=$1 shots="$work/installed-shots-$1"
    mkdir -p "$shots" && chmod 777 "$shots" &&
      (cd "$work/elsewhere" && runuser -u "$user" -- /usr/games/corvellan-replay \
        "$work/intro.replay" "$shots") &&
      [ -s "$shots/town.png" ]
  }
  real_install() {
    names_on_disk >"$work/names-before"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" || return 1
    dpkg -L corvellan >"$work/package-paths"
    echo "installed $(wc -l <"$work/package-paths") paths"
    local status=0
    [ -s /usr/share/applications/corvellan.desktop ] &&
      [ "$(readlink -f /usr/share/games/corvellan/DejaVuSans-Bold.ttf)" = "$system_font" ] &&
      installed_game_runs nobody && installed_game_runs root &&
      [ -e /usr/share/games/corvellan/ErrorReport.txt ] || status=1
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq corvellan || status=1
    local path
    while read -r path; do
      [ -e "$path" ] || [ -L "$path" ] || continue
      [ -d "$path" ] && [ ! -L "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
      echo "left behind: $path"
      status=1
    done <"$work/package-paths"
    names_on_disk >"$work/names-after"
    if ! diff "$work/names-before" "$work/names-after"; then
      echo "new files or folders named after the game after its removal"
      status=1
    fi
    return $status
  }
  check "apt installs the package and removes it leaving nothing behind" real_install
fi

echo "package: $passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
