#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
# With --sanitize the same suite runs in a separate AddressSanitizer + UBSan build.
# A test skipped for a missing tool says why; with CI=true any skip fails the run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --test
build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  options=(-DCMAKE_BUILD_TYPE=Debug -DCORVELLAN_SANITIZE=ON -DCORVELLAN_BENCH=OFF)
fi
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"
source tests/support/run_ctest.sh
ASAN_OPTIONS=detect_leaks=1 run_ctest "$build" -j "$(nproc)"
