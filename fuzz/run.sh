#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan + UBSan) in build-fuzz and runs each one for the
# given number of seconds (60 when none is given), one after another. New inputs that a run finds
# go to build-fuzz/corpus/<harness>; a crash or hang leaves its input in build-fuzz/artifacts and
# makes the script fail once every harness has had its turn.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
root="$PWD"
build="$root/build-fuzz"

scripts/install-deps.sh --test
harnesses=(bitmap palette town_map replay_script)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVELLAN_FUZZ=ON -DCORVELLAN_TESTS=OFF -DCORVELLAN_BENCH=OFF >/dev/null
cmake --build "$build" --target "${harnesses[@]/#/fuzz_}"

# The harnesses run in an empty folder: screens that a walk opens find no pictures there and
# leave the screen as it is, which keeps every run about the file under test.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"
failed=()
for harness in "${harnesses[@]}"; do
  corpus="$build/corpus/$harness"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/artifacts/$harness-")
  [ -f "fuzz/$harness.dict" ] && options+=(-dict="$root/fuzz/$harness.dict")
  [ "$harness" = bitmap ] && options+=(-max_len=8192)
  log="$build/fuzz-$harness.log"
  echo "== fuzz_$harness for ${seconds}s (log: $log)"
  if (cd "$scratch" && "$build/fuzz/fuzz_$harness" "${options[@]}" "$corpus" \
        "$root/fuzz/corpus/$harness") >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true
    grep -E 'stat::number_of_executed_units' "$log" || true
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
