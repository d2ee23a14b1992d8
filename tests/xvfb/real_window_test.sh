#!/usr/bin/env bash
# The real game in a real X window: corvellan (SDL2) on an Xvfb screen of 800 x 600, driven by
# xdotool key presses. It goes through the intro pictures into the town, walks to Lorissa's
# place and opens her screen, leaves it, takes a screenshot with F12 and quits with Escape.
# Every picture on the way is compared pixel for pixel with the headless capture of the same
# moment (corvellan-replay): the window with the picture the window presents (`view`: the town's
# surroundings past the town picture), F12's screenshot with the game's own (`shot`); the exit
# code and the files the game writes are checked. A second run is ended by SIGTERM
# while an intro picture waits, and must end cleanly within a second.
#
# Usage: real_window_test.sh BUILD_DIR   (exit 77 = skipped: Xvfb is not installed; in CI a failure)
set -uo pipefail

build=$(cd "${1:?usage: real_window_test.sh BUILD_DIR}" && pwd)
data="$build/data"
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../support/window_test_needs.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-xvfb-XXXXXX")
xvfb_pid=""
game_pid=""
source "$here/../support/window_test_lib.sh"

trap stop_window_test EXIT

# ---- Where the keys lead, worked out from world1.txt with the game's step rule ----

# Holds one arrow key from grid pixel (x, y), the player's top-left corner where cell (i, j)
# starts at (50j, 70i), until a step runs into a cell that stops him. Prints the code of the
# first such cell in row order and the spot he stands on then.
walk_until_stopped() {  # direction x y hoes_owned
  awk -v dir="$1" -v x="$2" -v y="$3" -v owned="$4" '
    function holding(p, size) { return (p % size != 0) ? int(p / size) : -1 }
    function code(r, c,   v) {
      if (r < 0 || c < 0 || r >= rows || c >= cols) return 0
      v = n[2 + r * cols + c]
      return v == 9 ? 0 : v
    }
    function blocks(v) {
      return (v >= 1 && v <= 5) || v == 10 || (v >= 11 && v <= 20 && v - 10 <= owned)
    }
    { for (k = 1; k <= NF; k++) n[count++] = $k }
    END {
      rows = n[0]; cols = n[1]
      for (steps = 0; steps < 2000; steps++) {
        nx = x + (dir == "Right" ? 10 : dir == "Left" ? -10 : 0)
        ny = y + (dir == "Down" ? 10 : dir == "Up" ? -10 : 0)
        if (dir == "Right" || dir == "Left") {
          c1 = holding(dir == "Right" ? nx + 50 : nx, 50); c2 = c1
          r1 = holding(ny + 5, 70); r2 = holding(ny + 65, 70)
        } else {
          r1 = holding(dir == "Down" ? ny + 70 : ny, 70); r2 = r1
          c1 = holding(nx + 5, 50); c2 = holding(nx + 45, 50)
        }
        hit = 0
        if (r1 >= 0 && c1 >= 0 && blocks(code(r1, c1))) hit = code(r1, c1)
        else if (r1 >= 0 && c2 >= 0 && blocks(code(r1, c2))) hit = code(r1, c2)
        else if (r2 >= 0 && c1 >= 0 && blocks(code(r2, c1))) hit = code(r2, c1)
        else if (r2 >= 0 && c2 >= 0 && blocks(code(r2, c2))) hit = code(r2, c2)
        if (hit) { print hit, x, y; exit }
        x = nx; y = ny
      }
      print 0, x, y
    }' "$data/world1.txt"
}

# The player starts with his top-left corner at grid pixel (1160, 260), owning hoe 1 only, under
# the door of BUY HOES: Left walks the sidewalk to a wall, Down crosses into Lorissa's place.
read -r left_code left_x left_y < <(walk_until_stopped Left 1160 260 1)
read -r down_code down_x down_y < <(walk_until_stopped Down 1160 260 1)
if [ "$left_code" != 1 ] && [ "$left_code" != 10 ]; then
  die "world1.txt: holding Left from the start runs into cell code $left_code, not a wall"
fi
if [ "$down_code" != 11 ]; then
  die "world1.txt: holding Down from the start runs into cell code $down_code, not Lorissa's place"
fi
# The town picture's corner where the screen opens: it scrolls against the player.
expected_town_x=$((-770 - (down_x - 1160)))
expected_town_y=$((50 - (down_y - 260)))
echo "world1.txt: Left stops at ($left_x, $left_y) on code $left_code, Down at ($down_x, $down_y) on code 11"

# ---- The headless captures of the same moments ----

linked_data_copy "$data" "$work/replay"
cp "$here/../support/intro.replay" "$work/replay/walk.txt"
cat >>"$work/replay/walk.txt" <<'SCRIPT'
1300 down DOWN
3300 up DOWN
3400 shot hoe_screen
3400 view hoe_screen_view
3400 state hoe_screen
3500 down SPACE
3550 up SPACE
3700 shot town
3700 view town_view
3700 state town
3800 end
SCRIPT
(cd "$work/replay" && "$build/corvellan-replay" walk.txt "$work/expected" >"$work/replay.log" 2>&1) ||
  die "corvellan-replay failed: $(cat "$work/replay.log")"
grep -q '"screen": "hoe"' "$work/expected/hoe_screen.json" ||
  die "the headless run did not open Lorissa's screen: $(cat "$work/expected/hoe_screen.json")"
grep -q "\"town_x\": $expected_town_x, \"town_y\": $expected_town_y" \
  "$work/expected/hoe_screen.json" ||
  die "the headless run stands elsewhere than world1.txt says: $(cat "$work/expected/hoe_screen.json")"
grep -q '"screen": "town"' "$work/expected/town.json" || die "the headless run did not leave her screen"

# ---- The X server ----

start_xvfb 800x600
export SDL_AUDIODRIVER=dummy
# In a sanitizer build, the X11, GL and D-Bus libraries behind SDL keep allocations to the end,
# which LeakSanitizer would count against the game; our own code's leaks are the headless
# tests' business. Memory errors still end the game with a failing exit code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The game in `run_folder`, with folders of its own in run_folder/own.
start_game() {  # run_folder
  linked_data_copy "$data" "$1"
  (cd "$1" && use_own_folders "$1/own" && exec "$build/corvellan" >"$1/output.log" 2>&1) &
  game_pid=$!
  local window
  window=$(find_window '^Corvellan$')
  if [ -n "$window" ]; then
    # No window manager runs here: give the window the keyboard ourselves.
    xdotool windowfocus "$window" 2>/dev/null
    return 0
  fi
  die "the game's window did not appear; it said: $(cat "$1/output.log")"
}

check_debug_file() {  # run_folder
  [ -f "$1/debug.txt" ] && [ ! -s "$1/debug.txt" ] || fail "debug.txt is missing or not empty"
}

check_written_files() {  # run_folder
  local report
  check_debug_file "$1"
  report=$(cat "$1/ErrorReport.txt" 2>/dev/null)
  [ "$report" = "You've reached here! 11" ] && [ "$(wc -c <"$1/ErrorReport.txt")" -eq 23 ] ||
    fail "ErrorReport.txt holds '$report'"
}

# ---- Run 1: intro, town, Lorissa's screen, back, Escape ----

run="$work/run1"
start_game "$run"
keys=(Return space Return space Return)
for n in 1 2 3 4 5; do
  wait_for_picture "$work/expected/intro$n.png" "intro$n" 10 ||
    fail "intro picture $n is not the headless capture"
  # A press the game missed is made again; the next picture waits for the other key anyway.
  for _ in 1 2 3; do
    press "${keys[$((n - 1))]}"
    sleep 0.3
    shot "after_intro$n"
    changed_picture "$work/after_intro$n.xwd" "$work/expected/intro$n.png" && break
  done
done

# Down from the start until Lorissa's place stops him and her screen opens.
xdotool keydown Down
wait_for_picture "$work/expected/hoe_screen_view.png" hoe_screen 15 ||
  fail "Lorissa's screen in the window is not the headless capture"
xdotool keyup Down

for _ in 1 2 3; do
  press space
  wait_for_picture "$work/expected/town_view.png" town 2 && break
done
[ "$(differing "$work/town.xwd" "$work/expected/town_view.png")" = 0 ] ||
  fail "the town after her screen is not the headless capture"

# F12: the screenshot is the game's picture alone; the window says where it went for about two
# seconds, over the top of the picture, then shows the picture as it was.
press F12
shot_file=""
for _ in $(seq 20); do
  shot_file=$(ls "$run/own/pictures"/corvellan-*.png 2>/dev/null | head -n 1)
  [ -n "$shot_file" ] && break
  sleep 0.1
done
if [ -z "$shot_file" ]; then
  fail "F12 saved no screenshot in \$XDG_PICTURES_DIR"
else
  [ "$(differing "$shot_file" "$work/expected/town.png")" = 0 ] ||
    fail "the screenshot is not the game's picture"
  grep -q "screenshot saved to $shot_file" "$run/output.log" ||
    fail "the game did not say where the screenshot went: $(cat "$run/output.log")"
fi
shot notice
notice_differs=$(differing "$work/notice.xwd" "$work/expected/town_view.png")
# Over the town the notice sits in the bottom panel's empty left half, clear of the shops' signs.
rest_differs=$(masked_difference "$work/notice.xwd" "$work/expected/town_view.png" "0,490 399,599" \
  "375,265 424,334")
if ! some_differ "$notice_differs" || [ "$rest_differs" != 0 ]; then
  convert "$work/notice.xwd" "$work/notice.png"
  fail "no notice in the panel's left half after F12 ($notice_differs pixels differ, $rest_differs elsewhere)"
fi
sleep 1.5
wait_for_picture "$work/expected/town_view.png" after_notice 3 ||
  fail "the notice did not go after about two seconds"

for _ in 1 2 3; do
  press Escape
  wait_for_exit 3
  [ "$code" != running ] && break
done
[ "$code" = 0 ] || fail "Escape: the game's exit code is $code"
check_written_files "$run"
[ -s "$run/output.log" ] && echo "  the game said: $(cat "$run/output.log")"

# ---- Run 2: SIGTERM while the first intro picture waits ----

run="$work/run2"
start_game "$run"
wait_for_picture "$work/expected/intro1.png" intro1_again 10 || fail "the second run shows no title"
asked=$(now_ms)
kill -TERM "$game_pid"
wait_for_exit 1
took=$(($(now_ms) - asked))
[ "$code" = 0 ] || fail "SIGTERM during the intro: exit code $code after $took ms"
echo "SIGTERM during the intro: exit code $code after $took ms"
# Start-up did not get past the intro, so no progress marker was written.
check_debug_file "$run"
[ -e "$run/ErrorReport.txt" ] && fail "ErrorReport.txt was written before the intro ended"

# ---- Run 3: no display to open a window on ----

# SDL would fall back to drawing nowhere; the game must say so and end instead of running unseen.
run="$work/run3"
linked_data_copy "$data" "$run"
(cd "$run" && use_own_folders "$run/own" &&
  exec env -u WAYLAND_DISPLAY DISPLAY=:65000 timeout 20 "$build/corvellan" >"$run/output.log" 2>&1)
code=$?
if [ "$code" != 1 ] || ! grep -q "no display" "$run/output.log"; then
  fail "without a display: exit code $code; it said: $(cat "$run/output.log")"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: the real window matched the headless captures and closed cleanly"
