#!/usr/bin/env bash
# The real game (SDL2) keeps its game on every way out and continues it at the next start, in an
# X window on Xvfb with openbox (which closes the focused window on Alt+F4, as its close button
# does). Every game starts from a kept game of our own: the player under the crack market's door
# with 1000 rocks, so that Up opens the market and Enter sells one rock, an action a count shows.
#   1. The close button, SIGTERM and Escape answered yes: a rock sold, then that way out, exit 0;
#      the next start asks over the title and Enter goes to the town as it was, each picture
#      pixel for pixel the replay tool's of the same kept game.
#   2. SIGKILL at 30 random moments while rocks are sold as fast as the keys go, each time after
#      SIGSTOP, so that the screen shows the last picture the player saw: every next start finds
#      a whole save, the rocks never come back, and wherever the town was on the screen, the
#      bottom panel (money, rocks, status line) is that of the kept game: no action is lost.
#
# Usage: kept_game_test.sh BUILD_DIR   (exit 77 = skipped: Xvfb or openbox missing; in CI a failure)
set -uo pipefail

build=$(cd "${1:?usage: kept_game_test.sh BUILD_DIR}" && pwd)
data="$build/data"
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../support/window_test_needs.sh"
command -v openbox >/dev/null 2>&1 || skip_test "openbox is not installed"

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-kept-XXXXXX")
xvfb_pid=""
wm_pid=""
game_pid=""
driver_pid=""
source "$here/../support/window_test_lib.sh"
cleanup() {
  [ -n "$driver_pid" ] && kill -KILL "$driver_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill -TERM "$wm_pid" 2>/dev/null
  stop_window_test
}
trap cleanup EXIT

start_xvfb 800x600
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
linked_data_copy "$data" "$work/run"
linked_data_copy "$data" "$work/replay"
window=""

# The game with its kept game in `saves`, other folders of its own in `own`; CORVELLAN_TRACE_PRESENT
# says on stderr when the first picture is shown.
start_game() {  # saves own log
  (cd "$work/run" && use_own_folders "$2" &&
    exec env CORVELLAN_SAVE_DIR="$1" CORVELLAN_TRACE_PRESENT=1 "$build/corvellan" >"$3" 2>&1) &
  game_pid=$!
}
# Waits for the first picture, then gives the window the keyboard.
wait_for_title() {  # log
  local _
  for _ in $(seq 200); do
    grep -q "first picture shown" "$1" 2>/dev/null && break
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.025
  done
  window=$(xdotool search --name '^Corvellan$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || return 1
  xdotool windowactivate "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
  return 0
}
# The replay tool continuing a copy of `saves`: its view of the question and the town after Enter.
expected_from() {  # saves name
  rm -rf "$work/replay-saves"
  mkdir -p "$work/replay-saves"
  cp "$1/game.sav" "$work/replay-saves/"
  (cd "$work/replay" && use_own_folders "$work/replay-own" &&
    printf '50 view %s_question\n50 state %s_question\n100 down RETURN\n150 up RETURN\n400 shot %s_town\n400 state %s_town\n500 end\n' \
      "$2" "$2" "$2" "$2" >"$work/$2.replay" &&
    exec env CORVELLAN_SAVE_DIR="$work/replay-saves" "$build/corvellan-replay" "$work/$2.replay" \
      "$work/expected" >"$work/$2-replay.log" 2>&1)
}
kept_rocks() { sed -n 's/^crack_rocks=//p' "$1/game.sav" 2>/dev/null; }

# ---- 1. Each way out keeps the game; the next start asks and continues ----

way_out() {  # how
  case "$1" in
    close) xdotool key --window "$window" alt+F4 2>/dev/null ;;
    SIGTERM) kill -TERM "$game_pid" ;;
    Escape) press Escape && sleep 0.3 && press Return ;;
  esac
}
for how in close SIGTERM Escape; do
  saves="$work/saves-$how"
  mkdir -p "$saves"
  cp "$here/crack-market.sav" "$saves/game.sav"
  start_game "$saves" "$work/own-$how" "$work/$how-1.log"
  wait_for_title "$work/$how-1.log" || { fail "$how: the game showed no window"; continue; }
  press Return # continue
  sleep 0.3
  press Up # the market opens
  sleep 0.3
  press Return # one rock sold
  sleep 0.4
  way_out "$how"
  wait_for_exit 5
  check "$how: the game ends with exit code 0 (got $code)" [ "$code" = 0 ]
  check "$how: the game is kept with the rock sold (rocks $(kept_rocks "$saves"))" \
    [ "$(kept_rocks "$saves")" = 999 ]

  expected_from "$saves" "$how" || { fail "$how: the replay tool failed: $(cat "$work/$how-replay.log")"; continue; }
  start_game "$saves" "$work/own-$how-2" "$work/$how-2.log"
  if wait_for_title "$work/$how-2.log"; then
    check "$how: the next start asks over the title" \
      wait_for_picture "$work/expected/${how}_question.png" "${how}_question" 10
    press Return
    check "$how: Enter goes to the town as it was" \
      wait_for_picture "$work/expected/${how}_town.png" "${how}_town" 10
  else
    fail "$how: the next start showed no window"
  fi
  kill -TERM "$game_pid" 2>/dev/null
  wait_for_exit 5
done

# ---- 2. SIGKILL at 30 random moments ----

saves="$work/saves-kill"
mkdir -p "$saves"
cp "$here/crack-market.sav" "$saves/game.sav"
# Continues, then sells rocks: Up into the market, Enter, again and again.
drive() {
  press Return
  while :; do
    press Up
    sleep 0.05
    press Return
    sleep 0.05
  done
}
whole=0
compared=0
rocks_before=1000
kill_started=$(now_ms)
for kill_number in $(seq 30); do
  log="$work/kill-$kill_number.log"
  start_game "$saves" "$work/own-kill" "$log"
  if wait_for_title "$log"; then
    drive &
    driver_pid=$!
  fi
  # Anywhere from the title to a few sales later.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.1 + r / 32767 * 1.2 }')"
  kill -STOP "$game_pid" 2>/dev/null
  [ -n "$driver_pid" ] && kill -KILL "$driver_pid" 2>/dev/null && wait "$driver_pid" 2>/dev/null
  driver_pid=""
  for key in Up Return Escape; do xdotool keyup "$key" 2>/dev/null; done
  shot "kill-$kill_number"
  kill -KILL "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""

  rocks=$(kept_rocks "$saves")
  if ! expected_from "$saves" "kill$kill_number" ||
    ! grep -q '"screen": "question"' "$work/expected/kill${kill_number}_question.json"; then
    fail "kill $kill_number: the next start finds no whole save: $(head -c 300 "$saves/game.sav")"
    continue
  fi
  whole=$((whole + 1))
  [ "$rocks" -le "$rocks_before" ] ||
    fail "kill $kill_number: the rocks came back ($rocks_before before, $rocks kept)"
  rocks_before=$rocks
  # Where the screen showed the town (the player's box aside), its panel is the kept game's.
  town_differs=$(masked_difference "$work/kill-$kill_number.xwd" \
    "$work/expected/kill${kill_number}_town.png" "375,265 424,334" "0,465 799,599")
  if [ "$town_differs" = 0 ]; then
    compared=$((compared + 1))
    panel_differs=$(masked_difference "$work/kill-$kill_number.xwd" \
      "$work/expected/kill${kill_number}_town.png" "0,0 799,464")
    [ "$panel_differs" = 0 ] || {
      convert "$work/kill-$kill_number.xwd" "$work/kill-$kill_number.png"
      fail "kill $kill_number: the panel on the screen is not the kept game's ($rocks rocks kept; see kill-$kill_number.png)"
    }
  fi
done
echo "30 kills in $((($(now_ms) - kill_started) / 1000)) s: $whole whole saves, $compared with the town on the screen, $((1000 - rocks_before)) rocks sold"
check "every start after a kill found a whole save ($whole of 30)" [ "$whole" = 30 ]
check "the town was on the screen at several kills ($compared)" [ "$compared" -ge 3 ]
check "rocks were sold between the kills ($((1000 - rocks_before)))" [ "$rocks_before" -lt 995 ]
check "no save was set aside as damaged" [ ! -e "$saves/game.sav.damaged" ]

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: every way out kept the game, and no kill lost a save or an action"
