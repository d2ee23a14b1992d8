#!/usr/bin/env bash
# The Windows game under Wine in a real X window, played with a controller and a mouse, the same
# checks as tests/xvfb/devices_test.sh on Linux (see tests/support/device_checks.sh):
#   1. a pad plugged in from the start: A on the title goes on, the D-pad walks into Lorissa's
#      place, Back then A ends the game with exit 0;
#   2. a PlayStation pad plugged in on the title, pulled out while held, another plugged in
#      during play; Escape then Space goes on, Escape then Escape ends with exit 0;
#   3. a click on the title's Enter cap goes on, one beside the caps does nothing.
# The pad is SDL's virtual controller inside the game (CORVELLAN_TEST_PAD), which the Windows
# build of SDL has as well. Prints one PASS or FAIL line per check; exits 1 if any failed.
#
# Usage: devices_under_wine.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR
# The caller exports WINEPREFIX (booted), WINEDEBUG and DISPLAY (see scripts/test-windows.sh).
# The scratch prefix holds the game's settings and pictures (tests/windows/game_under_wine.sh).
set -uo pipefail

windows=$(cd "${1:?usage: devices_under_wine.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR}" && pwd)
native=$(cd "${2:?usage: devices_under_wine.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR}" && pwd)
data="$windows/data"
: "${DISPLAY:?an X server is needed}" "${WINEPREFIX:?a scratch Wine prefix is needed}"

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-wine-devices-XXXXXX")
game_pid=""
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_test_lib.sh"
use_prefix_folders
source "$here/../support/device_checks.sh"
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  if [ "$failures" -eq 0 ]; then rm -rf "$work"; else echo "(pictures kept in $work)"; fi
}
trap cleanup EXIT

# The prefix's Saved Games folder: each run starts with no kept game, as on Linux, where each
# has folders of its own.
saved_games=$(winepath -u "$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')\\Saved Games\\Corvellan")
# Wine hands the environment to the Windows program; the pad file is named relative to the run
# folder, the program's working directory.
launch_game() {  # run_folder
  rm -f "$saved_games/game.sav" "$saved_games/game.sav.prev"
  (cd "$1" && exec env CORVELLAN_TEST_PAD=pad.txt wine "$windows/corvellan.exe" \
    >"$1/output.log" 2>&1) &
  game_pid=$!
}

make_device_captures || exit 1
for run in pad_game_checks hotplug_checks mouse_checks; do
  echo "-- $run"
  "$run"
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  game_pid=""
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
