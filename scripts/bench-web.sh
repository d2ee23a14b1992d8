#!/usr/bin/env bash
# The town frame benchmark (bench/frame_bench.cpp) compiled to WebAssembly and run in node (V8,
# chromium's engine), next to the native one; the goal is at most twice the native time.
# Google Benchmark is built for the web from Debian's source, once, into the dependency cache.
#   scripts/bench-web.sh [--short]
set -euo pipefail
cd "$(dirname "$0")/.."
min_time=0.5 repetitions=5
[ "${1:-}" = "--short" ] && min_time=0.1 repetitions=3

scripts/build-web.sh >/dev/null
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
libs=$(scripts/build-deb-libs.sh --name web --toolchain "$toolchain" --zlib --lean | tail -n 1)

cache=${CORVELLAN_DEPS_CACHE:-$HOME/.cache/corvellan-deps}
read -r _ version source < <(scripts/fetch-deb-sources.sh benchmark)
key=$( { echo "benchmark $version"; cat "$toolchain"; } | sha256sum | cut -c1-16)
bench_prefix=$cache/prefix/web-benchmark-$key
if [ ! -f "$bench_prefix/.complete" ]; then
  rm -rf "$bench_prefix" "$cache/work/web-benchmark-$key"
  cmake -S "$source" -B "$cache/work/web-benchmark-$key" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$bench_prefix" -DBENCHMARK_ENABLE_TESTING=OFF \
    -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DGIT_VERSION="${version%%-*}" \
    -DHAVE_STEADY_CLOCK=0 -DHAVE_THREAD_SAFETY_ATTRIBUTES=0 -DHAVE_STD_REGEX=1 -DHAVE_GNU_POSIX_REGEX=0 -DHAVE_POSIX_REGEX=0 >/dev/null
  cmake --build "$cache/work/web-benchmark-$key" >/dev/null
  cmake --install "$cache/work/web-benchmark-$key" >/dev/null
  rm -rf "$cache/work/web-benchmark-$key"
  touch "$bench_prefix/.complete"
fi

cmake -S . -B build-web-bench -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$libs;$bench_prefix" \
  -DCMAKE_FIND_ROOT_PATH="$libs;$bench_prefix" -DCORVELLAN_NATIVE_BUILD="$PWD/build" >/dev/null
cmake --build build-web-bench --target frame_bench >/dev/null
cmake --build build --target frame_bench >/dev/null

args=(--benchmark_filter=BM_EngineTownFrame --benchmark_min_time="$min_time"
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true)
median_us() { awk '/BM_EngineTownFrame_median/ { print $2 }'; }
native=$(build/bench/frame_bench "${args[@]}" 2>/dev/null | median_us)
web=$(node --no-experimental-fetch build-web-bench/frame_bench.js "${args[@]}" 2>/dev/null | median_us)
awk -v n="$native" -v w="$web" 'BEGIN {
  printf "town frame, median: native %.0f us, WebAssembly in node %.0f us: %.2fx native (goal at most 2x)\n",
    n, w, w / n }'
