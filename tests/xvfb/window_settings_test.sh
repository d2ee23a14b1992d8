#!/usr/bin/env bash
# The game's window on a desktop with a window manager (openbox on Xvfb, 1024 x 768), and what
# the game remembers between runs: M switches the music and says so; Alt+Enter's window opens
# centred with its title bar on the screen, resizes with black bars around the 4:3 picture,
# maximises, and comes back maximised from full screen; the next start opens the same kind of
# window, of the same size; the settings go to the folder CORVELLAN_CONFIG_DIR names and nowhere
# else: the game's HOME and XDG_CONFIG_HOME, empty folders of the test's own, stay empty. A walk in the full-screen town, drawn a few rows
# at a time, leaves the window as the whole picture drawn afresh.
#
# Usage: window_settings_test.sh BUILD_DIR
#   (exit 77 = skipped: Xvfb or openbox missing; in CI a failure)
set -uo pipefail

build=$(cd "${1:?usage: window_settings_test.sh BUILD_DIR}" && pwd)
data="$build/data"
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../support/skips.sh"
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null 2>&1 || skip_test "$tool is not installed"
done
for tool in xdotool xwd xwininfo convert compare; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-window-XXXXXX")
xvfb_pid=""
wm_pid=""
game_pid=""
source "$here/../support/window_test_lib.sh"
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill -TERM "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  if [ "$failures" -eq 0 ]; then rm -rf "$work"; else echo "(files kept in $work)"; fi
}
trap cleanup EXIT

start_xvfb 1024x768
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 0.5
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
config="$work/config"
settings="$config/settings.ini"
home="$work/home"
mkdir -p "$home"
run=0
window=""

# Each run has folders of its own in run<N>/own, but for the settings, kept in one folder across
# the runs; its HOME is an empty folder that must stay empty.
start_game() {
  run=$((run + 1))
  linked_data_copy "$data" "$work/run$run"
  (cd "$work/run$run" && use_own_folders "$work/run$run/own" &&
    exec env HOME="$home" CORVELLAN_CONFIG_DIR="$config" "$build/corvellan" \
      >"$work/run$run.log" 2>&1) &
  game_pid=$!
  window=$(find_window '^Corvellan$')
  [ -n "$window" ] || die "run $run: no window; the game said: $(cat "$work/run$run.log")"
  sleep 1  # the first picture, and full screen after it
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window"
}

stop_game() {
  kill -TERM "$game_pid"
  wait_for_exit 3
  [ "$code" = 0 ] || fail "run $run: SIGTERM gave exit code $code"
}

# Waits until the window's size is (not) `size`: "is 800x600" or "not 1024x768".
wait_for_size() {  # is|not WxH
  for _ in $(seq 40); do
    geometry
    if [ "$1" = is ] && [ "${width}x$height" = "$2" ]; then return 0; fi
    if [ "$1" = not ] && [ "${width}x$height" != "$2" ]; then return 0; fi
    sleep 0.1
  done
  return 1
}

pixel() {  # file x y -> "r,g,b"
  convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# ---- Run 1: the first start fills the screen; M, then Alt+Enter, a resize, a maximise ----
start_game
wait_for_size is 1024x768 && [ "$x" = 0 ] && [ "$y" = 0 ] && pass "the first start fills the screen" ||
  fail "the first start: ${width}x$height at ($x, $y), not the whole screen"
press m
check "M switches the music off and the choice is saved" wait_for_setting "$settings" music=off
shot music_notice
grep -q "settings" "$work/run1.log" || fail "no line about the missing settings file at the first start"

xdotool key alt+Return
if wait_for_size is 800x600; then
  geometry
  centre_x=$((x + width / 2))
  centre_y=$((y + height / 2))
  # Centred, give or take the frame, and the title bar (above the inside) on the screen.
  if [ "$centre_x" -ge 492 ] && [ "$centre_x" -le 532 ] && [ "$centre_y" -ge 364 ] &&
    [ "$centre_y" -le 420 ] && [ "$y" -ge 15 ] && [ $((y + height)) -le 768 ]; then
    pass "Alt+Enter opens an 800x600 window centred with its title bar on the screen"
  else
    fail "Alt+Enter's window is at ($x, $y), size ${width}x$height"
  fi
else
  fail "Alt+Enter gave no 800x600 window (${width}x$height)"
fi
check "the window mode is saved" wait_for_setting "$settings" fullscreen=0

xdotool windowsize "$window" 640 360
wait_for_size is 640x360 || fail "the window did not take the size 640x360 (${width}x$height)"
sleep 0.5
xwd -id "$window" -silent >"$work/resized.xwd"
bar=$(pixel "$work/resized.xwd" 20 180)
middle=$(pixel "$work/resized.xwd" 320 180)
if [ "$bar" = "0,0,0" ] && [ "$middle" != "0,0,0" ]; then
  pass "a 640x360 window shows the 4:3 picture between black bars"
else
  convert "$work/resized.xwd" "$work/resized.png"
  fail "the resized window: $bar at the side, $middle in the middle (see resized.png)"
fi

# A double click on the title bar maximises the window in openbox.
geometry
xdotool mousemove $((x + 100)) $((y - 10)) click --repeat 2 --delay 80 1
if wait_for_size not 640x360 && [ "$width" -gt 900 ]; then
  pass "the window maximises (${width}x$height)"
else
  fail "the window did not maximise (${width}x$height)"
fi
# Full screen from the maximised window, and back: maximised again, not the window's own size.
maximised="${width}x$height"
xdotool key alt+Return
wait_for_size is 1024x768 || fail "Alt+Enter from the maximised window: ${width}x$height"
xdotool key alt+Return
if wait_for_size is "$maximised" && xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ; then
  pass "full screen entered from the maximised window comes back maximised"
else
  fail "back from full screen: ${width}x$height, $(xprop -id "$window" _NET_WM_STATE), not maximised at $maximised"
fi
stop_game
grep -qx "window_width=640" "$settings" && grep -qx "window_height=360" "$settings" &&
  pass "the window's own size is kept, not the maximised one" ||
  fail "window size saved: $(tr '\n' ' ' <"$settings")"

# ---- Run 2: the same window comes back; M and Alt+Enter again ----
start_game
if wait_for_size is 640x360; then
  pass "the next start opens the window of the last run"
else
  fail "the next start: ${width}x$height, not the 640x360 window"
fi
grep -q "using the defaults" "$work/run2.log" && fail "run 2 did not read the settings: $(cat "$work/run2.log")"
press m
check "M switches the music on again" wait_for_setting "$settings" music=on
xdotool key alt+Return
wait_for_size is 1024x768 || fail "Alt+Enter did not go back to full screen"
check "full screen is saved" wait_for_setting "$settings" fullscreen=1
stop_game

# ---- Run 3: full screen again ----
start_game
wait_for_size is 1024x768 && pass "full screen comes back at the next start" ||
  fail "run 3: ${width}x$height"
# Walking scales only the rows that changed into the last picture: what the window shows then
# must be what the whole picture scaled afresh shows. The music notice, coming and going, makes
# the window draw the whole picture again.
for key in Return space Return space Return; do
  press "$key"
  sleep 0.4
done
shot town_start
xdotool keydown Left
sleep 0.6
xdotool keyup Left
sleep 0.3
shot walked
press m
sleep 2.6
shot redrawn
scrolled=$(masked_difference "$work/town_start.xwd" "$work/walked.xwd")
redrawn=$(masked_difference "$work/walked.xwd" "$work/redrawn.xwd")
if ! some_differ "$scrolled"; then
  fail "the town did not scroll ($scrolled pixels changed): nothing to compare"
elif [ "$redrawn" = 0 ]; then
  pass "a walk drawn a few rows at a time leaves the picture drawn whole"
else
  convert "$work/walked.xwd" "$work/walked.png"
  convert "$work/redrawn.xwd" "$work/redrawn.png"
  fail "after a walk the window differs from the whole picture by $redrawn pixels (see walked.png, redrawn.png)"
fi
stop_game

# Nothing was written beside the settings file (the temporary one is renamed over it), and
# nothing anywhere else: not in the game's HOME, not in its XDG_CONFIG_HOME.
leftover=$(ls -A "$config" | grep -vx settings.ini)
[ -z "$leftover" ] || fail "left in the settings folder: $leftover"
check "the game wrote nothing into its HOME" [ -z "$(ls -A "$home")" ] ||
  echo "  its HOME holds: $(cd "$home" && find . -mindepth 1 | tr '\n' ' ')"
for n in $(seq "$run"); do
  check "run $n wrote nothing into XDG_CONFIG_HOME or XDG_DATA_HOME" \
    own_folders_left_alone "$work/run$n/own"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: the window and the settings behave"
