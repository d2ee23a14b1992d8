#!/usr/bin/env bash
# The window's own shortcut in the real game (SDL2) on an Xvfb screen, driven by xdotool:
# Alt+Enter, let go in either order, is the window's alone; it neither passes the title nor buys
# a hoe in BUY HOES (tests/support/shortcut_checks.sh).
#
# Usage: shortcuts_test.sh BUILD_DIR   (exit 77 = skipped: Xvfb is not installed; in CI a failure)
set -uo pipefail

build=$(cd "${1:?usage: shortcuts_test.sh BUILD_DIR}" && pwd)
native=$build
data="$build/data"
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../support/window_test_needs.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-shortcuts-XXXXXX")
xvfb_pid=""
game_pid=""
source "$here/../support/window_test_lib.sh"
source "$here/../support/shortcut_checks.sh"

trap stop_window_test EXIT

start_xvfb 800x600
export SDL_AUDIODRIVER=dummy
# The X11, GL and D-Bus libraries behind SDL keep allocations to the end (see real_window_test.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

run="$work/run"
linked_data_copy "$data" "$run"
pictures="$run/own/pictures"
(cd "$run" && use_own_folders "$run/own" && exec "$build/corvellan" >"$run/output.log" 2>&1) &
game_pid=$!
window=$(find_window '^Corvellan$')
[ -n "$window" ] || die "the game's window did not appear; it said: $(cat "$run/output.log")"
xdotool windowfocus "$window" 2>/dev/null

shortcut_checks

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: Alt+Enter is the window's alone"
