#!/usr/bin/env bash
# The same game on two systems: corvellan-replay.exe under Wine plays docs/gallery.replay, with
# a state dump beside each screenshot, and must write the same pictures and state files as the
# Linux replay tool, byte for byte.
#
# Usage: replay_determinism.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR
# The caller exports WINEPREFIX (booted) and WINEDEBUG (see scripts/test-windows.sh).
set -uo pipefail

windows=$(cd "${1:?usage: replay_determinism.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR}" && pwd)
native=$(cd "${2:?usage: replay_determinism.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR}" && pwd)
gallery=$(cd "$(dirname "$0")/../.." && pwd)/docs/gallery.replay
work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-wine-replay-XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/window_test_lib.sh"
script=$work/gallery-with-states.replay
sed '/ shot /{p;s/ shot / state /}' "$gallery" >"$script"

play() {  # name command...
  local name=$1
  shift
  linked_data_copy "$windows/data" "$work/$name"
  (cd "$work/$name" && "$@" "$script" "$work/$name-out" >"$work/$name.log" 2>&1)
}

play linux "$native/corvellan-replay" || { echo "FAIL: the Linux replay tool: $(cat "$work/linux.log")"; exit 1; }
play windows wine "$windows/corvellan-replay.exe" ||
  { echo "FAIL: corvellan-replay.exe under Wine: $(cat "$work/windows.log")"; exit 1; }

files=$(cd "$work/linux-out" && ls)
count=$(echo "$files" | wc -l)
differing=()
for file in $files; do
  cmp -s "$work/linux-out/$file" "$work/windows-out/$file" || differing+=("$file")
done
extra=$(cd "$work/windows-out" && ls | grep -vxF "$files")
if [ ${#differing[@]} -eq 0 ] && [ -z "$extra" ] && [ "$count" -gt 1 ]; then
  echo "PASS: corvellan-replay.exe under Wine wrote the same $count files as on Linux, byte for byte"
else
  echo "FAIL: files differ between Linux and Windows: ${differing[*]} ${extra}"
  exit 1
fi
