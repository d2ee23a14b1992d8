#!/usr/bin/env bash
# The Windows game under Wine in a real X window: corvellan.exe on the X server in $DISPLAY,
# driven by xdotool. Each picture is compared pixel for pixel with the Linux replay tool's
# headless capture of the same moment.
#   1. the title shows; the intro keys lead to the town; F12 saves a screenshot in the Pictures
#      folder; Escape in the town ends with exit 0 and the files the game writes;
#   2. closing the window while an intro picture waits ends with exit 0 within a second;
#   3. a missing picture: the game says which, in a message box and on stderr, and exits 1;
#   4. the settings in %APPDATA%\Corvellan\settings.ini: M switches the music off and on,
#      Alt+Enter's window lies wholly on the screen and comes back at the next start, a damaged
#      file gives the defaults with one line on stderr;
#   5. Alt+Enter, let go in either order, neither passes the title nor buys a hoe in BUY HOES
#      (tests/support/shortcut_checks.sh).
# Prints one PASS or FAIL line per check; exits 1 if any failed.
#
# Usage: game_under_wine.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR
# The caller exports WINEPREFIX (booted), WINEDEBUG and DISPLAY (see scripts/test-windows.sh).
# The scratch prefix is the game's own: its settings go to its %APPDATA%, its screenshots to its
# own Pictures folder (scripts/wine-session.sh gives it one that leads nowhere outside it), so
# the variables that would send them elsewhere are not passed on.
set -uo pipefail

windows=$(cd "${1:?usage: game_under_wine.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR}" && pwd)
native=$(cd "${2:?usage: game_under_wine.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR}" && pwd)
data="$windows/data"
: "${DISPLAY:?an X server is needed}" "${WINEPREFIX:?a scratch Wine prefix is needed}"

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-wine-game-XXXXXX")
game_pid=""
source "$(dirname "$0")/../support/window_test_lib.sh"
use_prefix_folders
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  if [ "$failures" -eq 0 ]; then rm -rf "$work"; else echo "(pictures kept in $work)"; fi
}
trap cleanup EXIT

# ---- The headless captures (the Linux replay tool) ----
linked_data_copy "$data" "$work/replay"
cp "$(dirname "$0")/../support/intro.replay" "$work/replay/intro.txt"
printf '1200 shot town\n1200 view town_view\n1200 state town\n1300 end\n' >>"$work/replay/intro.txt"
(cd "$work/replay" && "$native/corvellan-replay" intro.txt "$work/expected" >"$work/replay.log" 2>&1) || {
  fail "the Linux replay tool failed: $(cat "$work/replay.log")"
  exit 1
}

window=""
start_game() {  # run_folder
  (cd "$1" && exec wine "$windows/corvellan.exe" >"$1/output.log" 2>&1) &
  game_pid=$!
  started_ms=$(now_ms)
  window=$(find_window '^Corvellan$')
  if [ -n "$window" ]; then
    xdotool windowfocus "$window" 2>/dev/null
    return 0
  fi
  fail "the game's window did not appear; it said: $(cat "$1/output.log")"
  return 1
}
# debug.txt is written at the start and stays empty.
debug_file_empty() {  # run_folder
  [ -f "$1/debug.txt" ] && [ ! -s "$1/debug.txt" ]
}

# ---- Run 1: title, intro, town, F12, Escape ----
run="$work/run1"
linked_data_copy "$data" "$run"
# The prefix's own Pictures folder: a folder inside the prefix, never a link out of it. Nothing in
# it is removed; the screenshot is the file that was not there before.
pictures=$(winepath -u "$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')\\Pictures")
pictures_inside=$(realpath -m "$pictures")
case "$pictures_inside" in
  "$(realpath -m "$WINEPREFIX")"/*) pass "the Pictures folder is the prefix's own ($pictures_inside)" ;;
  *) die "the prefix's Pictures folder leads out of it, to $pictures_inside" ;;
esac
ls -A "$pictures" 2>/dev/null | sort >"$work/pictures-before"
saved_games=$(winepath -u "$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')\\Saved Games\\Corvellan")
rm -f "$saved_games/game.sav" "$saved_games/game.sav.prev"
if start_game "$run"; then
  if wait_for_picture "$work/expected/intro1.png" title 15; then
    pass "the title shows after $(($(now_ms) - started_ms)) ms, pixel for pixel the headless capture"
  else
    fail "the title is not the headless capture"
  fi
  keys=(Return space Return space Return)
  for n in 1 2 3 4 5; do
    [ "$n" -gt 1 ] && { wait_for_picture "$work/expected/intro$n.png" "intro$n" 10 ||
      fail "intro picture $n is not the headless capture"; }
    for _ in 1 2 3; do
      press "${keys[$((n - 1))]}"
      sleep 0.3
      shot "after_intro$n"
      changed_picture "$work/after_intro$n.xwd" "$work/expected/intro$n.png" && break
    done
  done
  # The window shows the town's surroundings past the town picture; F12 saves the game's own.
  check "the intro keys lead to the town" wait_for_picture "$work/expected/town_view.png" town 10

  press F12
  shot_file=""
  for _ in $(seq 30); do
    shot_file=$(ls -A "$pictures" 2>/dev/null | sort | comm -13 "$work/pictures-before" - |
      grep -m 1 '^corvellan-.*\.png$')
    [ -n "$shot_file" ] && shot_file="$pictures/$shot_file" && break
    sleep 0.1
  done
  if [ -n "$shot_file" ] && [ "$(differing "$shot_file" "$work/expected/town.png")" = 0 ]; then
    pass "F12 saves the town's picture in the Pictures folder ($(basename "$shot_file"))"
  else
    fail "F12 saved no screenshot of the town in $pictures"
  fi

  sleep 2.5  # the screenshot's notice goes
  for _ in 1 2 3; do
    press Escape
    wait_for_exit 3
    [ "$code" != running ] && break
  done
  check "Escape in the town ends the game with exit code 0 (got $code)" [ "$code" = 0 ]
  check "ErrorReport.txt holds the progress marker" \
    [ "$(cat "$run/ErrorReport.txt" 2>/dev/null)" = "You've reached here! 11" ]
  check "debug.txt is written and empty" debug_file_empty "$run"
  check "the game is kept in the Saved Games folder" [ -s "$saved_games/game.sav" ]
fi
# The later runs start new games (tests/windows/kept_game_under_wine.sh continues kept ones).
rm -f "$saved_games/game.sav" "$saved_games/game.sav.prev"

# ---- Run 2: the window closed while an intro picture waits ----
run="$work/run2"
linked_data_copy "$data" "$run"
if start_game "$run" &&
  check "the title shows again" wait_for_picture "$work/expected/intro1.png" title_again 15 &&
  { press Return; check "Enter goes on to the second intro picture" \
    wait_for_picture "$work/expected/intro2.png" intro2_again 10; }; then
  asked=$(now_ms)
  close_with_alt_f4 "$window"
  wait_for_exit 1
  took=$(($(now_ms) - asked))
  check "closing the window on an intro picture ends the game with exit 0 in $took ms (got $code)" \
    [ "$code" = 0 ]
fi
[ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null && game_pid=""

# ---- Run 3: a missing picture ----
run="$work/run3"
linked_data_copy "$data" "$run" HoeSprite7.BMP
(cd "$run" && exec wine "$windows/corvellan.exe" >"$run/output.log" 2>&1) &
game_pid=$!
box=$(find_window '^Corvellan cannot start$')
check "a missing picture is told in a message box" [ -n "$box" ]
code=running
if [ -n "$box" ]; then
  # Closed as a player closes it, with Alt+F4 sent to the box; again if it was not ready.
  for _ in 1 2 3 4 5; do
    sleep 0.3
    close_with_alt_f4 "$box"
    wait_for_exit 2
    [ "$code" != running ] && break
  done
fi
[ "$code" = running ] && wait_for_exit 5
check "after the box, the game ends with exit code 1 (got $code)" [ "$code" = 1 ]
check "the missing picture is named on stderr: $(head -c 200 "$run/output.log")" \
  grep -q 'cannot start: The file "HoeSprite7.BMP"' "$run/output.log"

# ---- Run 4: the settings kept in %APPDATA% ----
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
settings="$appdata/Corvellan/settings.ini"
rm -rf "$appdata/Corvellan"
screen_w=$(xwininfo -root | awk '/^ *Width:/ { print $2 }')
screen_h=$(xwininfo -root | awk '/^ *Height:/ { print $2 }')
# True once the window is an ordinary one lying wholly on the screen, smaller than it.
wait_for_window_on_screen() {
  for _ in $(seq 30); do
    geometry
    if [ -n "$width" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_w" ] &&
      [ $((y + height)) -le "$screen_h" ] && [ "$width" -lt "$screen_w" ]; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}
close_game() {
  for _ in 1 2 3; do
    close_with_alt_f4 "$window"
    wait_for_exit 3
    [ "$code" != running ] && break
  done
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null && game_pid=""
}
x="" y="" width="" height=""
run="$work/run4"
linked_data_copy "$data" "$run"
if start_game "$run"; then
  check "the title shows before the settings change" \
    wait_for_picture "$work/expected/intro1.png" settings_title 15
  press m
  check "M switches the music off, kept in %APPDATA%\\Corvellan\\settings.ini" \
    wait_for_setting "$settings" music=off
  # As a player types it (sent to a window, Wine takes the key without its Alt); again if the
  # game was busy with the first.
  for _ in 1 2 3; do
    xdotool windowfocus "$window" 2>/dev/null
    xdotool keydown Alt_L
    press Return
    xdotool keyup Alt_L
    wait_for_window_on_screen && break
  done
  if wait_for_window_on_screen; then
    pass "Alt+Enter gives a window wholly on the screen (${width}x$height at $x,$y)"
  else
    fail "Alt+Enter: the window is ${width}x$height at $x,$y on a ${screen_w}x$screen_h screen;" \
      "settings: $(tr '\n' ' ' <"$settings")"
  fi
  check "the window mode is kept" wait_for_setting "$settings" fullscreen=0
  close_game
  check "the game ends with exit 0 from its window (got $code)" [ "$code" = 0 ]
fi
run="$work/run5"
linked_data_copy "$data" "$run"
if start_game "$run"; then
  if wait_for_window_on_screen; then
    pass "the next start opens the window again (${width}x$height at $x,$y)"
  else
    fail "the next start: ${width}x$height at $x,$y, not the window"
  fi
  press m
  check "M switches the music on again" wait_for_setting "$settings" music=on
  close_game
fi
printf '\x00garbage\nmusic=loud\n' >"$settings"
run="$work/run6"
linked_data_copy "$data" "$run"
if start_game "$run"; then
  wait_for_picture "$work/expected/intro1.png" damaged_settings_title 15 &&
    pass "a damaged settings file: the game starts full screen all the same" ||
    fail "a damaged settings file: the title is not shown full screen"
  close_game
  check "a damaged settings file is told in one line on stderr: $(grep settings "$run/output.log")" \
    [ "$(grep -c 'settings.*using the defaults' "$run/output.log")" = 1 ]
fi

# ---- Run 7: Alt+Enter is the window's alone, on the title and in BUY HOES ----
source "$(dirname "$0")/../support/shortcut_checks.sh"
run="$work/run7"
linked_data_copy "$data" "$run"
if start_game "$run"; then
  shortcut_checks
  close_game
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
