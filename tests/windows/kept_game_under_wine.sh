#!/usr/bin/env bash
# The kept game on Windows, under Wine: one file for every system.
#   1. A game kept on Linux (by the Linux replay tool) continues under Wine with the same state:
#      corvellan-replay.exe continuing it writes the same state dumps and pictures as the Linux
#      tool continuing it, byte for byte, and the same game when it ends.
#   2. The real game keeps it in the user's Saved Games folder: the Linux save put there is
#      offered over the title and continued, each picture pixel for pixel the Linux replay
#      tool's; Escape answered yes keeps it there again, and nothing else is written outside the
#      settings.
#   3. A second copy started beside the first says that the game is open in another window and
#      leaves the kept game as it was.
# Prints one PASS or FAIL line per check; exits 1 if any failed.
#
# Usage: kept_game_under_wine.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR
# The caller exports WINEPREFIX (booted), WINEDEBUG and DISPLAY (see scripts/test-windows.sh).
set -uo pipefail

windows=$(cd "${1:?usage: kept_game_under_wine.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR}" && pwd)
native=$(cd "${2:?usage: kept_game_under_wine.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR}" && pwd)
data="$windows/data"
: "${DISPLAY:?an X server is needed}" "${WINEPREFIX:?a scratch Wine prefix is needed}"

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-wine-kept-XXXXXX")
game_pid=""
second_pid=""
source "$(dirname "$0")/../support/window_test_lib.sh"
use_prefix_folders
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$second_pid" ] && kill -KILL "$second_pid" 2>/dev/null
  if [ "$failures" -eq 0 ]; then rm -rf "$work"; else echo "(files kept in $work)"; fi
}
trap cleanup EXIT

# The save without its time and check sum, which differ between runs on their own.
save_body() { grep -v -e '^saved_at=' -e '^crc32=' "$1"; }

# ---- A game kept on Linux: the intro, Tamberly bought, a few steps left (no hoe is out, so the
# wall clock between the runs changes nothing) ----
linked_data_copy "$data" "$work/session-run"
mkdir -p "$work/linux-saves"
cat "$(dirname "$0")/../support/intro.replay" - >"$work/session.replay" <<'SCRIPT'
1300 down UP
1400 up UP
1500 down RETURN
1550 up RETURN
1700 down LEFT
2100 up LEFT
3000 end
SCRIPT
(cd "$work/session-run" && use_own_folders "$work/linux-own" &&
  CORVELLAN_SAVE_DIR="$work/linux-saves" "$native/corvellan-replay" "$work/session.replay" \
    "$work/linux-session" >"$work/linux-session.log" 2>&1) ||
  die "the Linux replay tool failed: $(cat "$work/linux-session.log")"
grep -q '^hoe_count=2$' "$work/linux-saves/game.sav" ||
  die "the Linux session kept no game with Tamberly bought: $(head -c 400 "$work/linux-saves/game.sav")"

# ---- 1. Continued by both replay tools ----
cat >"$work/continue.replay" <<'SCRIPT'
50 view question
50 state question
100 down RETURN
150 up RETURN
400 view continued
400 state continued
600 down LEFT
1200 up LEFT
1300 state walked
1400 end
SCRIPT
# A copy of the Linux save in $work/NAME-copy, continued; `saves` names that folder as the program
# reads it.
continue_with() {  # name saves command...
  local name=$1 saves=$2
  shift 2
  cp "$work/linux-saves/game.sav" "$work/$name-copy/"
  linked_data_copy "$data" "$work/$name-run"
  (cd "$work/$name-run" && CORVELLAN_SAVE_DIR="$saves" "$@" "$work/continue.replay" \
    "$work/$name-out" >"$work/$name.log" 2>&1)
}
mkdir -p "$work/linux-copy" "$work/windows-copy"
continue_with linux "$work/linux-copy" "$native/corvellan-replay" ||
  die "the Linux replay tool could not continue its game: $(cat "$work/linux.log")"
continue_with windows "$(winepath -w "$work/windows-copy")" wine "$windows/corvellan-replay.exe" ||
  fail "corvellan-replay.exe could not continue the Linux game: $(cat "$work/windows.log")"
check "the Linux replay tool continued its own game" \
  grep -q '"continued": true' "$work/linux-out/continued.json"
differing=()
for file in question.png question.json continued.png continued.json walked.json; do
  cmp -s "$work/linux-out/$file" "$work/windows-out/$file" || differing+=("$file")
done
check "a game kept on Linux continues under Wine with the same state, byte for byte (${differing[*]:-all alike})" \
  [ ${#differing[@]} -eq 0 ]
check "and is kept again the same way on both systems" \
  diff <(save_body "$work/linux-copy/game.sav") <(save_body "$work/windows-copy/game.sav")

# ---- 2. The real game and the Saved Games folder ----
profile=$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')
saved_games=$(winepath -u "$profile\\Saved Games\\Corvellan")
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
case "$(realpath -m "$saved_games")" in
  "$(realpath -m "$WINEPREFIX")"/*) ;;
  *) die "the prefix's Saved Games folder leads out of it, to $saved_games" ;;
esac
rm -rf "$saved_games" "$appdata/Corvellan"
mkdir -p "$saved_games"
cp "$work/linux-saves/game.sav" "$saved_games/"

window=""
start_game() {  # log
  linked_data_copy "$data" "$work/game-run"
  (cd "$work/game-run" && exec wine "$windows/corvellan.exe" >"$1" 2>&1) &
  game_pid=$!
  window=$(find_window '^Corvellan$')
  [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null
  [ -n "$window" ]
}
if start_game "$work/game.log"; then
  check "the kept game is offered over the title, pixel for pixel as on Linux" \
    wait_for_picture "$work/linux-out/question.png" question 20
  press Return
  check "Enter continues it, pixel for pixel as on Linux" \
    wait_for_picture "$work/linux-out/continued.png" continued 10

  # ---- 3. A second copy beside it ----
  before=$(sha256sum <"$saved_games/game.sav")
  linked_data_copy "$data" "$work/second-run"
  (cd "$work/second-run" && exec wine "$windows/corvellan.exe" >"$work/second.log" 2>&1) &
  second_pid=$!
  for _ in $(seq 150); do
    grep -q "will not be kept" "$work/second.log" 2>/dev/null && break
    sleep 0.1
  done
  check "a second copy says the game is open in another window" \
    grep -q "The game is open in another window: this one will not be kept" "$work/second.log"
  second_window=""
  for _ in $(seq 100); do
    second_window=$(xdotool search --name '^Corvellan$' 2>/dev/null | grep -vx "$window" | head -n 1)
    [ -n "$second_window" ] && break
    sleep 0.1
  done
  if [ -n "$second_window" ]; then
    xdotool windowfocus "$second_window" 2>/dev/null
    for key in Return space Return space Return; do press "$key"; sleep 0.3; done
    sleep 1
    for _ in 1 2 3; do
      close_with_alt_f4 "$second_window"
      sleep 1
      kill -0 "$second_pid" 2>/dev/null || break
    done
  fi
  kill -0 "$second_pid" 2>/dev/null && kill -TERM "$second_pid" 2>/dev/null
  wait "$second_pid" 2>/dev/null
  second_pid=""
  check "the second copy left the kept game as it was" \
    [ "$(sha256sum <"$saved_games/game.sav")" = "$before" ]

  xdotool windowfocus "$window" 2>/dev/null
  for _ in 1 2 3; do
    press Escape
    sleep 0.3
    press Return
    wait_for_exit 3
    [ "$code" != running ] && break
  done
  check "Escape answered yes ends the game with exit code 0 (got $code)" [ "$code" = 0 ]
  check "the game is kept again in the Saved Games folder, the one before it beside it" \
    [ -s "$saved_games/game.sav" ] && [ -s "$saved_games/game.sav.prev" ] &&
    ! cmp -s "$saved_games/game.sav" "$work/linux-saves/game.sav"
  check "nothing but the settings in %APPDATA%\\Corvellan ($(ls -A "$appdata/Corvellan" 2>/dev/null | tr '\n' ' '))" \
    [ -z "$(ls -A "$appdata/Corvellan" 2>/dev/null | grep -vx settings.ini)" ]
else
  fail "the game's window did not appear; it said: $(cat "$work/game.log")"
fi
[ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null && game_pid=""
rm -rf "$saved_games"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
