#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan + UBSan) in build-fuzz and runs each one for the
# given number of seconds (60 when none is given), two at a time. New inputs that a run finds
# go to build-fuzz/corpus/<harness>; a crash or hang leaves its input in build-fuzz/artifacts and
# makes the script fail once every harness has had its turn.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
root="$PWD"
build="$root/build-fuzz"

scripts/install-deps.sh --test
harnesses=(bitmap palette town_map music replay_script kept_game)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVELLAN_FUZZ=ON -DCORVELLAN_TESTS=OFF -DCORVELLAN_BENCH=OFF >/dev/null
cmake --build "$build" --target "${harnesses[@]/#/fuzz_}"

# The harnesses run in an empty folder: screens that a walk opens find no pictures there and
# leave the screen as it is, which keeps every run about the file under test.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"
# One harness: its own corpus folder, log and status file.
fuzz_one() {
  local harness="$1"
  local corpus="$build/corpus/$harness"
  mkdir -p "$corpus"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$build/artifacts/$harness-")
  [ -f "fuzz/$harness.dict" ] && options+=(-dict="$root/fuzz/$harness.dict")
  [ "$harness" = bitmap ] && options+=(-max_len=8192)
  local log="$build/fuzz-$harness.log"
  if (cd "$scratch" && "$build/fuzz/fuzz_$harness" "${options[@]}" "$corpus" \
        "$root/fuzz/corpus/$harness") >"$log" 2>&1; then
    echo ok >"$scratch/$harness.status"
  else
    echo failed >"$scratch/$harness.status"
  fi
}

# Two at a time, one a core.
jobs_running=0
for harness in "${harnesses[@]}"; do
  echo "== fuzz_$harness for ${seconds}s (log: $build/fuzz-$harness.log)"
  fuzz_one "$harness" &
  jobs_running=$((jobs_running + 1))
  if [ "$jobs_running" -ge 2 ]; then
    wait -n || true
    jobs_running=$((jobs_running - 1))
  fi
done
wait || true

failed=()
for harness in "${harnesses[@]}"; do
  log="$build/fuzz-$harness.log"
  if [ "$(cat "$scratch/$harness.status" 2>/dev/null)" = ok ]; then
    echo "fuzz_$harness: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)"
  else
    echo "fuzz_$harness FAILED:"
    grep -E 'ERROR|SUMMARY|Test unit written|artifact' "$log" | head -20 || tail -30 "$log"
    failed+=("$harness")
  fi
done
passed=$((${#harnesses[@]} - ${#failed[@]}))
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
fi
echo "fuzz: $passed passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
