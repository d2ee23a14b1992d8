#!/usr/bin/env bash
# The Windows game's command line under Wine, as a player at a console meets it: --version and
# --help print and end with status 0 without opening a window, anything else is refused in one
# line on standard error with status 2.
# Usage: command_line_under_wine.sh WINDOWS_BUILD_DIR  (in the Wine session test-windows.sh sets up)
set -uo pipefail
build=$(cd "${1:?usage: command_line_under_wine.sh WINDOWS_BUILD_DIR}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-args-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

run() {  # arguments...: the game's exit status, its standard output and error in $work
  wine "$build/corvellan.exe" "$@" >"$work/out" 2>"$work/err"
  status=$?
  tr -d '\r' <"$work/out" >"$work/out.txt"
  tr -d '\r' <"$work/err" >"$work/err.txt"
}
expect() {  # what: a check that failed names itself
  if "${@:2}"; then echo "PASS: $1"; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}

run --version
expect "--version prints 'corvellan $version' and ends with 0 (got $status: $(head -n 1 "$work/out.txt"))" \
  test "$status" -eq 0 -a "$(head -n 1 "$work/out.txt")" = "corvellan $version" -a ! -s "$work/err.txt"
run --help
expect "--help prints the usage and both options and ends with 0 (got $status)" \
  test "$status" -eq 0 -a "$(head -n 1 "$work/out.txt")" = "Usage: corvellan [--help | --version]" \
  -a "$(grep -c -e '^  --help ' -e '^  --version ' "$work/out.txt")" -eq 2
run --fullscreen
expect "an unknown option is refused in one line with status 2 (got $status: $(cat "$work/err.txt"))" \
  test "$status" -eq 2 -a "$(wc -l <"$work/err.txt")" -eq 1 -a ! -s "$work/out.txt" \
  -a "$(cat "$work/err.txt")" = "corvellan: unknown option '--fullscreen' (corvellan --help lists the options)"
[ "$failures" -eq 0 ]
