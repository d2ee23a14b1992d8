#!/usr/bin/env bash
# The real game (SDL2) in an X window on Xvfb, played with a controller and a mouse:
#   1. a pad plugged in from the start: A on the title goes on, A and B pass the intro, the D-pad
#      walks into Lorissa's place, B leaves it, Back asks "Quit?" and A ends with exit 0;
#   2. a PlayStation pad plugged in on the title is seen as one and goes on; pulled out while its
#      D-pad is held, the player stops and the keyboard still walks; another pad plugged in
#      during play walks, and a second one beside it; Escape then Space goes on, Escape then
#      Escape ends with exit 0;
#   3. a click beside the title's caps does nothing, a click on its Enter cap goes on.
# The pad is SDL's virtual controller inside the game (CORVELLAN_TEST_PAD); no device is needed.
# Pictures are compared with the replay tool's views of the same moments (tests/support/device_checks.sh).
#
# Usage: devices_test.sh BUILD_DIR   (exit 77 = skipped: Xvfb is not installed; in CI a failure)
set -uo pipefail

build=$(cd "${1:?usage: devices_test.sh BUILD_DIR}" && pwd)
native=$build
data="$build/data"
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../support/window_test_needs.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-devices-XXXXXX")
xvfb_pid=""
game_pid=""
source "$here/../support/window_test_lib.sh"
source "$here/../support/device_checks.sh"

trap stop_window_test EXIT

launch_game() {  # run_folder
  (cd "$1" && use_own_folders "$1/own" &&
    exec env CORVELLAN_TEST_PAD=pad.txt "$build/corvellan" >"$1/output.log" 2>&1) &
  game_pid=$!
}

make_device_captures || exit 1

start_xvfb 800x600
export SDL_AUDIODRIVER=dummy
# The X11, GL and D-Bus libraries behind SDL keep allocations to the end (see real_window_test.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

for run in pad_game_checks hotplug_checks mouse_checks; do
  echo "== $run"
  "$run"
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  game_pid=""
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: a controller, plugged in and out, and the mouse play the real window"
