#!/usr/bin/env bash
# The Windows installer under Wine: a silent install lays down exactly the staged tree in
# Program Files\Corvellan with its Start-menu shortcut and uninstall entry; installing again over
# it works; the installed game, started from elsewhere, shows the same title picture as the
# headless replay tool on Linux and closes cleanly; the silent uninstaller then leaves nothing,
# even the files the game writes. A second install into a folder of the player's own shows that
# the uninstaller takes out only what it put in. Last, the installer's own pages are worked with
# the mouse as a player would: over an installation the folder field holds the folder as it
# was installed, the finish page's "Run Corvellan" starts the installed game, and its desktop
# shortcut, unticked unless asked for, is removed again by the uninstaller.
#
# Usage: installer_test.sh BUILD_DIR SETUP_EXE [NATIVE_BUILD]
#   BUILD_DIR     the Windows build (staged here with cmake --install, as
#                 scripts/build-windows.sh stages the installer's files)
#   SETUP_EXE     the installer, corvellan-<version>-windows-x64-setup.exe
#   NATIVE_BUILD  the Linux build with corvellan-replay and data/ (default: the clone's build/)
# The caller provides a booted scratch WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES (no Mono or Gecko,
# no winemenubuilder) and the DISPLAY of an X server of 800 x 600 that every Wine call here uses.
# Prints a PASS or FAIL line per check; exits 1 if any failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: installer_test.sh BUILD_DIR SETUP_EXE [NATIVE_BUILD]" >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
setup=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
native=$(cd "${3:-$here/../../build}" && pwd) || exit 2

source "$here/../support/window_test_lib.sh"
use_prefix_folders

for variable in WINEPREFIX DISPLAY; do
  [ -n "${!variable:-}" ] || die "$variable is not set (scripts/test-windows.sh sets up Wine and Xvfb)"
done
for tool in wine winepath cmake xdotool xwd convert; do
  command -v "$tool" >/dev/null 2>&1 || die "$tool is not installed"
done
for file in "$setup" "$native/corvellan-replay" "$native/data/world1.txt" "$build/CMakeCache.txt"; do
  [ -e "$file" ] || die "$file is missing"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-installer-XXXXXX")
game_pid=""
made_root_debug=0
prefix_was_clean=0
cleanup() {
  if [ -n "$game_pid" ]; then
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  [ "$made_root_debug" = 1 ] && rm -f "$drive_c/debug.txt"
  [ -n "${own_unix:-}" ] && rm -rf "$own_unix"
  # Whatever a failed run left of the installation goes too, so the prefix can serve again.
  if [ "$prefix_was_clean" = 1 ]; then
    wait_for_uninstaller_copy 10
    rm -rf "$install_unix" "$shortcut" "$desktop_link" "${gui_unix:-}" "${gui2_unix:-}"
    wine reg delete "$key" /f >/dev/null 2>&1
  fi
  if [ "$failures" -eq 0 ]; then rm -rf "$work"; else echo "(files kept in $work)"; fi
}
trap cleanup EXIT

# A value from `wine reg query`, or nothing when the key or value is missing.
reg_value() {  # key value_name
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvellan'
install_win='C:\Program Files\Corvellan'
install_unix=$(winepath -u "$install_win" 2>/dev/null)
drive_c=$(winepath -u "C:\\" 2>/dev/null)
drive_c=${drive_c%/}
programs_win=$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
  'Common Programs')
if [ -z "$install_unix" ] || [ -z "$drive_c" ] || [ -z "$programs_win" ]; then
  die "this Wine prefix has no C: drive or no all-users Start menu"
fi
shortcut=$(winepath -u "$programs_win\\Corvellan.lnk" 2>/dev/null)
desktop_win=$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
  'Common Desktop')
[ -n "$desktop_win" ] || die "this Wine prefix has no all-users desktop"
desktop_link=$(winepath -u "$desktop_win\\Corvellan.lnk" 2>/dev/null)
if [ -e "$install_unix" ] || [ -e "$shortcut" ] || [ -e "$desktop_link" ] ||
  wine reg query "$key" >/dev/null 2>&1; then
  die "the prefix already holds an installation of Corvellan; give the test a fresh one"
fi
prefix_was_clean=1

# ---- What the installer must lay down, and the title it must show ----

cmake --install "$build" --prefix "$work/stage" >"$work/stage.log" 2>&1 ||
  die "cmake --install $build failed: $(cat "$work/stage.log")"

linked_data_copy "$native/data" "$work/replay"
printf '50 shot intro1\n100 end\n' >"$work/replay/title.txt"
(cd "$work/replay" && "$native/corvellan-replay" title.txt "$work/expected" >"$work/replay.log" 2>&1) ||
  die "corvellan-replay failed: $(cat "$work/replay.log")"

# ---- Checks, used for both installations ----

# The folder holds exactly the staged tree, byte for byte, and uninstall.exe (and files named
# `mine`, which are the player's own).
check_files() {  # folder_unix what [mine]
  local listed
  if ! diff -r -x uninstall.exe ${3:+-x "$3"} "$work/stage" "$1" >"$work/diff.txt" 2>&1; then
    fail "$2: the installed files differ from the staged tree (was the setup made from this build?): $(head -n 5 "$work/diff.txt" | tr '\n' ' ')"
  elif [ ! -f "$1/uninstall.exe" ]; then
    fail "$2: no uninstall.exe"
  else
    listed=$(cd "$work/stage" && find . -type f | wc -l)
    pass "$2: the $listed staged files are installed byte for byte, with uninstall.exe"
  fi
}

check_registration() {  # folder_win what
  local expected actual name problems=""
  local size_kb
  size_kb=$(du -sk --apparent-size "$work/stage" | cut -f1)
  while IFS='|' read -r name expected; do
    actual=$(reg_value "$key" "$name")
    [ "$actual" = "$expected" ] || problems="$problems $name='$actual' (not '$expected');"
  done <<EOF
DisplayName|Corvellan
DisplayVersion|$version
Publisher|The Corvellan developers
DisplayIcon|$1\\corvellan.exe,0
InstallLocation|$1
UninstallString|"$1\\uninstall.exe"
QuietUninstallString|"$1\\uninstall.exe" /S
URLInfoAbout|https://corvellan.org/
NoModify|0x1
NoRepair|0x1
EOF
  actual=$(reg_value "$key" EstimatedSize)
  # Kilobytes, the size of the files counted by whole clusters: at least the bytes, not 10% more.
  if [ -z "$actual" ] || [ $((actual)) -lt "$size_kb" ] || [ $((actual)) -gt $((size_kb * 11 / 10)) ]; then
    problems="$problems EstimatedSize=$actual (files: $size_kb KB);"
  fi
  if [ -n "$problems" ]; then
    fail "$2: uninstall entry:$problems"
  else
    pass "$2: uninstall entry in the registry with every value"
  fi
}

# The all-users shortcut starts corvellan.exe in the install folder.
check_shortcut() {  # folder_win what
  if [ ! -f "$shortcut" ]; then
    fail "$2: no Start-menu shortcut at $programs_win\\Corvellan.lnk"
  elif ! strings "$shortcut" | grep -Fxq "$1\\corvellan.exe"; then
    fail "$2: the shortcut does not point at $1\\corvellan.exe: $(strings "$shortcut" | tr '\n' ' ')"
  elif ! strings -el "$shortcut" | grep -Fxq "$1"; then
    fail "$2: the shortcut does not start in $1: $(strings -el "$shortcut" | tr '\n' ' ')"
  else
    pass "$2: Start-menu shortcut to corvellan.exe, starting in its folder"
  fi
}

# The silent uninstaller runs from a copy in the temporary folder and returns at once: wait for
# that copy to end (at most `seconds`), found by its command line in this prefix.
wait_for_uninstaller_copy() {  # seconds
  local deadline=$(($(now_ms) + $1 * 1000)) pid running
  while [ "$(now_ms)" -lt "$deadline" ]; do
    running=""
    for pid in $(pgrep -f '~nsu[^\\]*\.tmp\\Un[^\\]*\.exe' 2>/dev/null); do
      tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -Fxq "WINEPREFIX=$WINEPREFIX" &&
        [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ] && running=$pid
    done
    [ -z "$running" ] && return 0
    sleep 0.1
  done
  return 1
}

run_uninstaller() {  # folder_win folder_unix what
  local started took
  started=$(now_ms)
  wine "$1\\uninstall.exe" /S >"$work/uninstall.log" 2>&1
  local code=$?
  [ "$code" = 0 ] || fail "$3: uninstall.exe /S: exit code $code: $(cat "$work/uninstall.log")"
  for _ in $(seq 100); do
    [ -e "$2/uninstall.exe" ] || break
    sleep 0.1
  done
  wait_for_uninstaller_copy 10 || fail "$3: the uninstaller was still running after 10 s"
  took=$(($(now_ms) - started))
  echo "  uninstall took $took ms"
}

# ---- 1: silent install into Program Files ----

started=$(now_ms)
wine "$setup" /S >"$work/install.log" 2>&1
code=$?
install_ms=$(($(now_ms) - started))
if [ "$code" = 0 ] && [ -d "$install_unix" ]; then
  pass "setup /S installed into $install_win in $install_ms ms"
else
  die "setup /S: exit code $code, $install_win $( [ -d "$install_unix" ] || echo not ) made: $(cat "$work/install.log")"
fi
check_files "$install_unix" "install"
check_registration "$install_win" "install"
check_shortcut "$install_win" "install"
check "install: a silent install makes no desktop shortcut" [ ! -e "$desktop_link" ]
# The installation stays small: at most 15 MB, as the .deb's.
installed_kb=$(du -sk --apparent-size "$install_unix" | cut -f1)
check "install: the game takes $installed_kb KB, at most 15 MB" [ "$installed_kb" -le $((15 * 1024)) ]

# ---- 2: the same setup again over it ----

# The earlier installation's own uninstaller goes first: what it deletes (the game's progress
# marker here) shows that it ran.
printf "You've reached here! 11" >"$install_unix/data/ErrorReport.txt"
wine "$setup" /S >"$work/install.log" 2>&1
code=$?
if [ "$code" != 0 ]; then
  fail "setup /S over an installation: exit code $code: $(cat "$work/install.log")"
elif [ -e "$install_unix/data/ErrorReport.txt" ]; then
  fail "setup /S over an installation did not run the earlier uninstaller first"
else
  pass "setup /S over an installation: the earlier one was uninstalled first"
fi
check_files "$install_unix" "reinstall"
check_registration "$install_win" "reinstall"

# ---- 3: the installed game shows the title and closes on request ----

# Pictures that differ, pixel count, the whole screen compared.
differing_anywhere() {
  convert "$1" "$2" -alpha off -metric AE -compare -format '%[distortion]' info: 2>/dev/null ||
    echo "unreadable"
}

[ -e "$drive_c/debug.txt" ] || made_root_debug=1
(cd "$drive_c" && exec wine "$install_win\\corvellan.exe" >"$work/game.log" 2>&1) &
game_pid=$!
window=$(find_window '^Corvellan$')
if [ -z "$window" ]; then
  fail "the installed game opened no window; it said: $(cat "$work/game.log")"
else
  count=""
  deadline=$(($(now_ms) + 10000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    xwd -root -silent >"$work/title.xwd"
    count=$(differing_anywhere "$work/title.xwd" "$work/expected/intro1.png")
    [ "$count" = 0 ] && break
    sleep 0.2
  done
  if [ "$count" = 0 ]; then
    pass "the installed game, started from C:\\, shows the title as the headless capture does"
  else
    convert "$work/title.xwd" "$work/title.png"
    fail "the installed game's title: $count pixels differ from the headless capture (see title.png)"
  fi
  # A close request (Alt+F4), not Escape, which the title ignores. Asked again if it is missed.
  code=running
  for _ in 1 2 3; do
    close_with_alt_f4 "$window"
    deadline=$(($(now_ms) + 3000))
    while [ "$(now_ms)" -lt "$deadline" ] && kill -0 "$game_pid" 2>/dev/null; do sleep 0.05; done
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      code=$?
      game_pid=""
      break
    fi
  done
  if [ "$code" = 0 ]; then
    pass "Alt+F4 closed the game with exit code 0"
  else
    fail "Alt+F4: the game's exit code is $code; it said: $(cat "$work/game.log")"
  fi
  # The game writes its files in its data folder, not in the folder it was started from.
  if [ "$made_root_debug" = 1 ] && [ -e "$drive_c/debug.txt" ]; then
    fail "the game started from C:\\ wrote debug.txt there"
  elif [ ! -f "$install_unix/data/debug.txt" ] || [ -s "$install_unix/data/debug.txt" ]; then
    fail "the game left no empty debug.txt in its data folder"
  else
    pass "the game's empty debug.txt is in its data folder, not where it was started"
  fi
fi

# ---- 4: uninstall, with the files the game writes in place ----

for folder in "$install_unix" "$install_unix/data"; do
  printf "You've reached here! 11" >"$folder/ErrorReport.txt"
  : >"$folder/debug.txt"
done
run_uninstaller "$install_win" "$install_unix" "uninstall"
left=""
[ -e "$install_unix" ] && left="$left the folder ($(cd "$install_unix" && find . -mindepth 1 | tr '\n' ' '));"
[ -e "$shortcut" ] && left="$left the shortcut;"
wine reg query "$key" >/dev/null 2>&1 && left="$left the registry key;"
if [ -n "$left" ]; then
  fail "uninstall.exe /S left:$left"
else
  pass "uninstall.exe /S removed the folder, the shortcut and the registry key"
fi

# ---- 5: a folder of the player's own: only our files go ----

own_win='C:\corvellan-own-folder'  # no spaces: Wine would quote /D=... and NSIS take the quotes
own_unix=$(winepath -u "$own_win" 2>/dev/null)
mkdir -p "$own_unix/data"
echo "mine" >"$own_unix/notes.txt"
echo "mine too" >"$own_unix/data/notes.txt"
wine "$setup" /S "/D=$own_win" >"$work/install.log" 2>&1
code=$?
if [ "$code" = 0 ] && [ -f "$own_unix/corvellan.exe" ]; then
  check_files "$own_unix" "own folder" notes.txt
  check_registration "$own_win" "own folder"
else
  fail "setup /S /D=$own_win: exit code $code: $(cat "$work/install.log")"
fi
run_uninstaller "$own_win" "$own_unix" "own folder"
left=$(cd "$own_unix" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
if [ "$left" = "./data ./data/notes.txt ./notes.txt " ] &&
  [ "$(cat "$own_unix/notes.txt" "$own_unix/data/notes.txt")" = "$(printf 'mine\nmine too')" ]; then
  pass "uninstalling from a folder of the player's own left exactly the player's files"
else
  fail "uninstalling from a folder of the player's own left: ${left:-nothing}"
fi
if [ -e "$shortcut" ] || wine reg query "$key" >/dev/null 2>&1; then
  fail "uninstalling from the player's folder left the shortcut or the registry key"
fi

# ---- 6: the installer's pages, worked as a player would ----

# Starts the setup with its pages and waits for its window (the title is "Corvellan Setup ").
start_setup() {
  wine "$setup" >"$work/setup-pages.log" 2>&1 &
  game_pid=$!
  setup_window=$(find_window '^Corvellan Setup')
  [ -n "$setup_window" ] || die "the setup opened no window: $(cat "$work/setup-pages.log")"
  sleep 1
  click "$TITLE_BAR"
}
# Where the pages' buttons and boxes are in the setup window, its frame included. The mouse is
# what reaches them reliably here: without a window manager, keys sent to the window are lost
# whenever it does not hold Wine's focus.
NEXT_BUTTON="363 333" # Next, Install and Finish alike
FOLDER_FIELD="197 226"
RUN_BOX="190 164"
DESKTOP_BOX="190 194"
TITLE_BAR="100 10"
click() {  # "x y"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$setup_window" $1 click 1
  sleep 1
}
# Clicks `where` until the page changes (more than 2000 pixels of the screen differ), at most
# three times: the first click may only make the window active.
next_page() {  # "x y"
  local before="$work/page-before.xwd" after="$work/page-after.xwd" count
  xwd -root -silent >"$before"
  for _ in 1 2 3; do
    click "$1"
    for _ in $(seq 12); do
      xwd -root -silent >"$after"
      count=$(differing_anywhere "$before" "$after")
      if [ "$count" != unreadable ] && [ "${count%.*}" -gt 2000 ]; then
        sleep 0.5
        return 0
      fi
      sleep 0.25
    done
  done
  return 1
}
# Puts `text` at the end of the folder field.
type_after_folder() {  # text
  click "$FOLDER_FIELD"
  xdotool key End
  xdotool type --delay 100 "$1"
  sleep 1
}
# What the screen showed when a page did not do what was expected.
keep_screen() {  # name
  xwd -root -silent | convert xwd:- "$work/$1.png" 2>/dev/null
}
# The finish page follows once the uninstall entry names the new folder and its uninstaller is
# written; false when that does not happen within 60 s.
wait_for_finish_page() {  # folder_win folder_unix
  local deadline=$(($(now_ms) + 60000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    if [ -f "$2/uninstall.exe" ] && [ "$(reg_value "$key" InstallLocation)" = "$1" ]; then
      sleep 1.5
      return 0
    fi
    sleep 0.2
  done
  return 1
}
# The first window titled exactly "Corvellan" within 20 s (the game is the setup's child, not ours).
wait_for_game_window() {
  local deadline=$(($(now_ms) + 20000)) window
  while [ "$(now_ms)" -lt "$deadline" ]; do
    window=$(xdotool search --name '^Corvellan$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && { echo "$window"; return; }
    sleep 0.1
  done
}
# A setup that did not get where the test expected goes, so that the next one runs alone.
stop_setup() {
  [ -n "$game_pid" ] || return 0
  kill -KILL "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
}
# Clicks Finish until the setup ends (at most three times); fails unless it ends with exit code 0.
finish_setup() {
  for _ in 1 2 3; do
    click "$NEXT_BUTTON"
    wait_for_exit 5
    [ "$code" != running ] && break
  done
  [ "$code" = 0 ] || fail "the setup with its pages: exit code $code: $(cat "$work/setup-pages.log")"
}

# Over a silent installation in Program Files, so that the folder field is given a folder that
# exists. What is typed at the end of the field shows what it held: "Corvellan2" is only reached
# from "...\Corvellan" itself, never from "...\Corvellan\".
wine "$setup" /S >"$work/install.log" 2>&1 || die "setup /S before the pages: $(cat "$work/install.log")"
gui_win="$install_win"2
gui_unix=$(winepath -u "$gui_win" 2>/dev/null)
start_setup
next_page "$NEXT_BUTTON" # the licence page: Next
type_after_folder 2
next_page "$NEXT_BUTTON" # the folder page: Install
if ! wait_for_finish_page "$gui_win" "$gui_unix"; then
  fail "the folder field over an installation did not read $install_win: the install did not go to $gui_win (InstallLocation '$(reg_value "$key" InstallLocation)'; folders: $(ls "$(dirname "$install_unix")" | tr '\n' ' '))"
  keep_screen setup-stuck
  stop_setup
else
  pass "over an installation the folder field reads $install_win, with no backslash after it"
  check_files "$gui_unix" "pages"
  check_registration "$gui_win" "pages"
  # Finish, with the page's ticks as they come: the game runs, and no desktop shortcut is made.
  finish_setup
  window=$(wait_for_game_window)
  if [ -z "$window" ]; then
    fail "Finish with \"Run Corvellan\" ticked started no game"
  else
    count=""
    deadline=$(($(now_ms) + 10000))
    while [ "$(now_ms)" -lt "$deadline" ]; do
      xwd -root -silent >"$work/run-from-finish.xwd"
      count=$(differing_anywhere "$work/run-from-finish.xwd" "$work/expected/intro1.png")
      [ "$count" = 0 ] && break
      sleep 0.2
    done
    if [ "$count" = 0 ]; then
      pass "the finish page's \"Run Corvellan\" (ticked by default) starts the installed game, which shows its title"
    else
      convert "$work/run-from-finish.xwd" "$work/run-from-finish.png"
      fail "the game run from the finish page: $count pixels differ from the title (see run-from-finish.png)"
    fi
    for _ in 1 2 3; do
      close_with_alt_f4 "$window"
      for _ in $(seq 30); do
        [ -z "$(xdotool search --name '^Corvellan$' 2>/dev/null)" ] && break 2
        sleep 0.1
      done
    done
    [ -z "$(xdotool search --name '^Corvellan$' 2>/dev/null)" ] ||
      fail "the game run from the finish page did not close on Alt+F4"
  fi
  check "pages: the desktop shortcut is left unticked by default" [ ! -e "$desktop_link" ]
fi

# Once more, the field now holding the folder of the install just made, into a new folder, with
# the desktop shortcut ticked and "Run Corvellan" unticked.
gui2_win="$gui_win"3
gui2_unix=$(winepath -u "$gui2_win" 2>/dev/null)
start_setup
next_page "$NEXT_BUTTON"
type_after_folder 3
next_page "$NEXT_BUTTON"
if ! wait_for_finish_page "$gui2_win" "$gui2_unix"; then
  fail "the second install with its pages did not reach its finish page"
  keep_screen setup-stuck
  stop_setup
else
  click "$RUN_BOX"
  click "$DESKTOP_BOX"
  finish_setup
  sleep 2
  if [ -n "$(xdotool search --name '^Corvellan$' 2>/dev/null)" ]; then
    fail "the game started although \"Run Corvellan\" was unticked"
  fi
  if [ ! -f "$desktop_link" ]; then
    fail "the ticked desktop shortcut was not made at $desktop_win\\Corvellan.lnk"
  elif ! strings "$desktop_link" | grep -Fxq "$gui2_win\\corvellan.exe" ||
    ! strings -el "$desktop_link" | grep -Fxq "$gui2_win"; then
    fail "the desktop shortcut does not start $gui2_win\\corvellan.exe in its folder"
  else
    pass "the ticked desktop shortcut starts corvellan.exe in its folder"
  fi
fi
if [ -f "$gui2_unix/uninstall.exe" ]; then
  run_uninstaller "$gui2_win" "$gui2_unix" "pages, desktop shortcut"
  check "the uninstaller removes the desktop shortcut" [ ! -e "$desktop_link" ]
fi
for folder in "$gui_win" "$install_win"; do
  folder_unix=$(winepath -u "$folder" 2>/dev/null)
  [ -f "$folder_unix/uninstall.exe" ] && run_uninstaller "$folder" "$folder_unix" "pages: $folder"
done
left=""
for folder in "$gui2_unix" "$gui_unix" "$install_unix"; do
  [ -e "$folder" ] && left="$left $folder"
done
if [ -n "$left" ] || [ -e "$shortcut" ] || wine reg query "$key" >/dev/null 2>&1; then
  fail "after the installs with pages, the uninstallers left:${left:- the shortcut or the registry key}"
else
  pass "the installs made with pages are uninstalled without a trace"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "setup: $(du -k "$setup" | cut -f1) KB, install $install_ms ms"
