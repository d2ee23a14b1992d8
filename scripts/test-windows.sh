#!/usr/bin/env bash
# Builds the Windows game (scripts/build-windows.sh) and tests it under Wine on an Xvfb screen:
#   - the programs import only Windows' own DLLs and carry manifest, version and icon;
#   - --version and --help print, anything else is refused;
#   - the whole test suite, built for Windows, through ctest (Wine as the emulator);
#   - the real game: title, intro keys, town, F12, Escape, closing the window, a missing file;
#   - the real game with SDL's virtual controller (plugged in, pulled out) and the mouse;
#   - the replay tool writes the same pictures and state files as on Linux, byte for byte;
#   - a game kept on Linux continues under Wine, in the Saved Games folder, and a second copy
#     keeps nothing;
#   - the installer installs silently, the installed game starts, the uninstaller leaves nothing;
#     its pages, worked with the mouse, run the game from the last page and make the desktop
#     shortcut only when asked.
# Wine runs in a scratch prefix with WINEDEBUG=-all; Xvfb and wineserver are started here and
# stopped by process id. Prints "N passed, N failed"; exits 1 if anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --windows --windows-test || exit 1
scripts/build-windows.sh || exit 1
# The Linux replay tool, whose captures the Windows game's pictures are compared with.
cmake --build build --target corvellan-replay >/dev/null || exit 1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-wine-XXXXXX")
source scripts/wine-session.sh
cleanup() {
  wine_session_stop
  rm -rf "$work"
}
wine_session_start "$work" || exit 1
trap cleanup EXIT

passed=0
failed=0
run_step() {  # name command...
  local name=$1 step_started=$SECONDS
  shift
  echo "== $name"
  if "$@"; then
    passed=$((passed + 1))
    echo "-- $name: passed ($((SECONDS - step_started)) s)"
  else
    failed=$((failed + 1))
    echo "-- $name: FAILED ($((SECONDS - step_started)) s)"
  fi
}

run_step "what the programs import and carry" tests/windows/program_check.sh build-windows
run_step "--version, --help and a wrong argument under Wine" \
  tests/windows/command_line_under_wine.sh build-windows
source tests/support/run_ctest.sh
run_step "test suite under Wine" run_ctest build-windows -j "$(nproc)"
run_step "the game under Wine" tests/windows/game_under_wine.sh build-windows build
run_step "replay: Windows and Linux alike" tests/windows/replay_determinism.sh build-windows build
run_step "a controller and a mouse under Wine" tests/windows/devices_under_wine.sh build-windows build
run_step "the kept game under Wine" tests/windows/kept_game_under_wine.sh build-windows build
run_step "the installer, silent and through its pages" tests/windows/installer_test.sh \
  build-windows "build-windows/dist/corvellan-$version-windows-x64-setup.exe" build

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
