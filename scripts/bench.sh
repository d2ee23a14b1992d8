#!/usr/bin/env bash
# The game's speed and load figures in one run, next to their goals:
#   the town frame against a memcpy of one screen and SDL's generic blits (bench/frame_bench),
#   one save of the kept game with its flush to the disk, and the file's size (bench/save_bench),
#   start-up to the first intro picture (headless, and in a real window under Xvfb),
#   processor share of one core and wake-ups a second (voluntary context switches of all the
#   game's threads) while an intro picture waits, in the town standing and walking, and while a
#   screen waits, with the music switched off so that no audio device's thread is counted, the intervals between pictures shown while walking (next to a bare
#   sleeper paced the same way, which shows how late the machine itself wakes anything), peak
#   memory.
# Usage: scripts/bench.sh [--short]   (--short: a quick pass for CI, figures less steady)
# Set CORVELLAN_BUILD_DIR to use another build folder (default: build).
# Exits non-zero when something does not work (no picture, a crash, a failed exit), not when a
# figure misses its goal on a busy machine; --strict makes a missed goal fail too.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

short=0
strict=0
for arg in "$@"; do
  case "$arg" in
    --short) short=1 ;;
    --strict) strict=1 ;;
    *) echo "usage: scripts/bench.sh [--short] [--strict]" >&2; exit 2 ;;
  esac
done
if [ $short = 1 ]; then
  min_time=0.05 repetitions=3 startups=3 wait_s=2 walk_s=6 walk_cpu_s=4
else
  min_time=0.2 repetitions=7 startups=10 wait_s=10 walk_s=60 walk_cpu_s=10
fi

build=${CORVELLAN_BUILD_DIR:-build}
scripts/install-deps.sh --test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target corvellan corvellan-replay frame_bench save_bench wake_probe >/dev/null
build=$(cd "$build" && pwd)
source tests/support/game_folders.sh

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
probe_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
missed=0
summary=()
# verdict NAME VALUE GOAL OK: one line of the closing table (OK "-": a figure with no goal).
verdict() {
  local mark="ok"
  if [ "$4" = - ]; then
    mark=""
  elif [ "$4" != 1 ]; then
    mark="MISSED"
    missed=$((missed + 1))
  fi
  summary+=("$(printf '  %-44s %14s   goal %-16s %s' "$1" "$2" "$3" "$mark")")
}
fail() {
  echo "bench: $*" >&2
  failures=$((failures + 1))
}
# Sets the variable `var` to a figure read from a tool's output. What is not a number (a renamed
# or missing benchmark, runs that printed nothing) fails, naming the figure, instead of showing
# as a figure of 0.
set_figure() {  # var name value
  if [[ "$3" =~ ^-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$ ]]; then
    printf -v "$1" '%s' "$3"
  else
    fail "no figure for $2 (read '$3')"
    printf -v "$1" nan
  fi
}
# le A B: 1 when A <= B (decimals); 0 when either is not a number.
le() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    number = "^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"
    print (a ~ number && b ~ number && a + 0 <= b + 0) ? 1 : 0
  }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print v[int((NR + 1) / 2)] }'; }
now_ms() { awk -v t="$EPOCHREALTIME" 'BEGIN { printf "%.3f", t * 1000 }'; }
# The walk in a CORVELLAN_TRACE_FRAMES file, the longest run of pictures shown less than 100 ms
# apart: prints "PICTURES MEAN_MS LONGEST_MS LATE LATE_WOKEN_ON_TIME". Each interval comes with
# the longest delay by which the system overslept one of the game's waits inside it: a late
# picture that would have been on time had the game been woken when it asked is the machine's.
walk_intervals() {  # frames_file
  awk '
    $1 < 100 { run[n] = $1; wake[n] = $2; n++; next }
    { if (n > best_n) { best_n = n; for (i = 0; i < n; i++) { best[i] = run[i]; bw[i] = wake[i] } } n = 0 }
    END {
      if (n > best_n) { best_n = n; for (i = 0; i < n; i++) { best[i] = run[i]; bw[i] = wake[i] } }
      sum = 0; worst = 0; late = 0; own = 0
      for (i = 0; i < best_n; i++) {
        sum += best[i]; if (best[i] > worst) worst = best[i]
        if (best[i] > 22) { late++; if (best[i] - bw[i] > 22) own++ }
      }
      printf "%d %.2f %.2f %d %d\n", best_n, best_n ? sum / best_n : 0, worst, late, own
    }' "$1"
}

# Each figure is the median of several runs: a neighbour's burst on a shared machine shifts one
# run, not the median.
echo "== Town frame (bench/frame_bench, median of $repetitions runs of ${min_time}s each)"
"$build/bench/frame_bench" --benchmark_min_time="$min_time" --benchmark_format=console \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/frame.json" --benchmark_out_format=json 2>/dev/null | grep -E '^(BM_|-|Benchmark)'
frame_us() {
  awk -v name="\"$1_median\"" '$1 == "\"name\":" && $2 == name"," { found = 1 }
    found && $1 == "\"real_time\":" { sub(",", "", $2); print $2; exit }' "$work/frame.json"
}
set_figure engine_us BM_EngineTownFrame "$(frame_us BM_EngineTownFrame)"
set_figure copy_us BM_CopyOneScreenOfBytes "$(frame_us BM_CopyOneScreenOfBytes)"
set_figure sdl_us BM_SdlTownFrame "$(frame_us BM_SdlTownFrame)"
verdict "town frame: compose, flip, convert" "$(printf '%.0f us' "$engine_us")" "<= 1000 us" \
  "$(le "$engine_us" 1000)"
verdict "  memcpy of one screen (the floor)" "$(printf '%.1f us' "$copy_us")" "-" -
verdict "  SDL's generic blits, same frame" "$(printf '%.0f us' "$sdl_us")" "> town frame" \
  "$(le "$engine_us" "$sdl_us")"

echo
echo "== One save of the kept game with its flush (bench/save_bench, median of $repetitions runs)"
# Into a folder on the disk the bench runs from ($TMPDIR), as a player's save goes to theirs.
mkdir -p "$work/save-bench"
CORVELLAN_SAVE_DIR="$work/save-bench" "$build/bench/save_bench" --benchmark_min_time="$min_time" \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/save.json" --benchmark_out_format=json 2>/dev/null | grep -E '^(BM_|-|Benchmark)'
save_us() {
  awk -v name="\"$1_median\"" '$1 == "\"name\":" && $2 == name"," { found = 1 }
    found && $1 == "\"real_time\":" { sub(",", "", $2); print $2; exit }' "$work/save.json"
}
set_figure save_ms "one save with its flush" "$(awk -v us="$(save_us BM_SaveWithFlush)" \
  'BEGIN { if (us ~ /^[0-9.]+([eE][-+]?[0-9]+)?$/) printf "%.2f", us / 1000; else print us }')"
set_figure format_us "the save's text" "$(save_us BM_FormatKeptGame | awk '{ printf "%.0f", $1 / 1000 }')"
set_figure save_bytes "the save's size" "$(wc -c <"$work/save-bench/game.sav" 2>/dev/null)"
verdict "one save with its flush (median)" "$save_ms ms" "-" -
verdict "  of it, the text alone" "$format_us us" "-" -
verdict "  the save's size" "$save_bytes bytes" "-" -

echo
echo "== Start-up to the first intro picture, headless (corvellan-replay, $startups runs)"
# Every start runs in a copy of the data of its own, with folders of its own: the player's
# settings (music, full screen) would change the figures, and the shared data folder is no
# place for the files a run writes.
linked_data_copy "$build/data" "$work/run"
echo "0 end" >"$work/end.replay"
: >"$work/headless.txt"
for _ in $(seq "$startups"); do
  start=$(now_ms)
  (cd "$work/run" && use_own_folders "$work/own" &&
    "$build/corvellan-replay" "$work/end.replay" "$work/out" >/dev/null 2>&1) ||
    fail "replay start-up failed"
  awk -v a="$start" -v b="$(now_ms)" 'BEGIN { printf "%.1f\n", b - a }' >>"$work/headless.txt"
done
set_figure headless_ms "start-up, headless" "$(median <"$work/headless.txt")"
echo "   runs (ms, whole run to the first key poll and out): $(tr '\n' ' ' <"$work/headless.txt")"
verdict "start-up, headless (median)" "$headless_ms ms" "<= 150 ms" "$(le "$headless_ms" 150)"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "bench: Xvfb or xdotool missing: the real-window figures are skipped" >&2
  failures=$((failures + 1))
else
  display=90
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
  done
  # The server and the game run at a raised priority where that is allowed, so that neighbours
  # on a shared machine disturb the figures less.
  boost=()
  nice -n -5 true 2>/dev/null && [ "$(nice -n -5 nice)" -lt "$(nice)" ] && boost=(nice -n -5)
  # -noreset: the server must not start over whenever its last client (an xdotool) leaves.
  "${boost[@]}" Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display"
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.05
  done
  # The music plays through SDL's silent audio device, so its mixing is counted too.
  export SDL_AUDIODRIVER=dummy
  echo
  echo "== Start-up to the first intro picture shown in a window, Xvfb 1024x768 ($startups runs)"
  : >"$work/window.txt"
  for run in $(seq "$startups"); do
    # A file of its own per run, so no run reads the time its predecessor printed.
    err="$work/start-$run.err"
    : >"$err"
    start=$(now_ms)
    (cd "$work/run" && use_own_folders "$work/own-$run" &&
      exec "${boost[@]}" env CORVELLAN_TRACE_PRESENT=1 "$build/corvellan" 2>"$err") &
    game_pid=$!
    shown=""
    for _ in $(seq 400); do
      shown=$(sed -n 's/^corvellan: first picture shown at //p' "$err")
      [ -n "$shown" ] && break
      sleep 0.025
    done
    kill -TERM "$game_pid"
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" = 0 ] || fail "the game ended with status $status after SIGTERM"
    if [ -z "$shown" ]; then
      fail "no picture shown within 10 s"
      continue
    fi
    awk -v a="$start" -v t="$shown" 'BEGIN { printf "%.1f\n", t * 1000 - a }' >>"$work/window.txt"
  done
  set_figure window_ms "start-up in a window" "$(median <"$work/window.txt")"
  echo "   runs (ms): $(tr '\n' ' ' <"$work/window.txt")"
  verdict "start-up, window under Xvfb (median)" "$window_ms ms" "<= 150 ms" "$(le "$window_ms" 150)"

  echo
  echo "== Processor share of one core and wake-ups a second under Xvfb, music off"
  echo "   (${wait_s} s each, walking ${walk_cpu_s} s)"
  # The music switched off in a settings folder of the bench's own: no audio device is opened,
  # so its thread, which wakes for every buffer, is not counted.
  mkdir -p "$work/config"
  printf 'music=off\nfullscreen=1\n' >"$work/config/settings.ini"
  (cd "$work/run" && use_own_folders "$work/own-load" &&
    exec "${boost[@]}" env CORVELLAN_TRACE_FRAMES="$work/frames.txt" \
      CORVELLAN_CONFIG_DIR="$work/config" "$build/corvellan" 2>"$work/game.err") &
  game_pid=$!
  # Nanoseconds on a processor, all threads (the scheduler's own count: the 10-ms ticks of
  # /proc/PID/stat would make a 2-s share of a resting game read 0, 0.5 or 1 %).
  cpu_ns() { cat "/proc/$game_pid"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'; }
  # Voluntary context switches of every thread of the game: each is a sleep ended by a wake-up.
  wakeups() { cat "/proc/$game_pid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }
  # share NS_BEFORE NS_AFTER SECONDS: percent of one core.
  share() { awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN { printf "%.2f", (b - a) / 1e7 / s }'; }
  rate() { awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN { printf "%.1f", (b - a) / s }'; }
  # measure SECONDS: prints "CPU_PERCENT WAKEUPS_PER_SECOND".
  measure() {
    local before woken
    before=$(cpu_ns)
    woken=$(wakeups)
    sleep "$1"
    echo "$(share "$before" "$(cpu_ns)" "$1") $(rate "$woken" "$(wakeups)" "$1")"
  }
  tap() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
    sleep 0.25
  }
  hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
  }
  sleep 1.5
  read -r intro_cpu intro_wakes < <(measure "$wait_s")
  for key in Return space Return space Return; do tap "$key"; done
  sleep 1
  read -r standing_cpu standing_wakes < <(measure "$wait_s")

  # Walking: from the start in front of the BUY HOES door, left to the middle of the sidewalk
  # under the motel, then left and right in turns along it, a little more left than right, so
  # that he drifts towards the sidewalk's left end (a wall) rather than back into the door.
  # Beside it, the probe paces empty 20-ms frames the way the game does, for the same minute.
  hold Left 0.6
  "${boost[@]}" "$build/bench/wake_probe" "$walk_s" >"$work/probe.txt" &
  probe_pid=$!
  before=$(cpu_ns)
  woken=$(wakeups)
  start=$(now_ms)
  walking_cpu=""
  while :; do
    hold Left 0.46
    hold Right 0.44
    elapsed=$(awk -v a="$start" -v b="$(now_ms)" 'BEGIN { printf "%d", (b - a) / 1000 }')
    if [ -z "$walking_cpu" ] && [ "$elapsed" -ge "$walk_cpu_s" ]; then
      took=$(awk -v a="$start" -v b="$(now_ms)" 'BEGIN { print (b - a) / 1000 }')
      walking_cpu=$(share "$before" "$(cpu_ns)" "$took")
      walking_wakes=$(rate "$woken" "$(wakeups)" "$took")
    fi
    [ "$elapsed" -ge "$walk_s" ] && break
  done
  wait "$probe_pid" || fail "the wake-up probe failed"
  probe_pid=""
  sleep 0.5

  # A screen: right along the sidewalk into the BUY HOES door, whose screen waits for
  # Enter/Space.
  hold Right 2.0
  sleep 0.5
  xwd -root -silent >"$work/screen.xwd" 2>/dev/null || true
  read -r screen_cpu screen_wakes < <(measure "$wait_s")
  tap space
  peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status")
  kill -TERM "$game_pid"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "the game ended with status $status after SIGTERM"
  if command -v convert >/dev/null && [ -s "$work/screen.xwd" ]; then
    mkdir -p "$build/bench-out"
    convert "xwd:$work/screen.xwd" "$build/bench-out/screen-wait.png" 2>/dev/null || true
    echo "   the screen waited on: $build/bench-out/screen-wait.png"
  fi
  verdict "CPU, an intro picture waits" "$intro_cpu %" "<= 0.3 %" "$(le "$intro_cpu" 0.3)"
  verdict "  wake-ups a second" "$intro_wakes" "<= 20" "$(le "$intro_wakes" 20)"
  verdict "CPU, town, standing" "$standing_cpu %" "<= 1.5 %" "$(le "$standing_cpu" 1.5)"
  verdict "  wake-ups a second" "$standing_wakes" "-" -
  verdict "CPU, town, walking" "$walking_cpu %" "<= 10 %" "$(le "$walking_cpu" 10)"
  verdict "  wake-ups a second" "$walking_wakes" "-" -
  verdict "CPU, a screen waits (BUY HOES)" "$screen_cpu %" "<= 0.3 %" "$(le "$screen_cpu" 0.3)"
  verdict "  wake-ups a second" "$screen_wakes" "<= 20" "$(le "$screen_wakes" 20)"
  verdict "peak resident memory (VmHWM)" "$((peak_kb / 1024)) MiB" "-" -

  echo
  echo "== Intervals between pictures shown while walking (${walk_s} s)"
  if [ ! -s "$work/frames.txt" ]; then
    fail "no frame intervals were written"
  else
    read -r frames mean worst late own < <(walk_intervals "$work/frames.txt")
    read -r _ probe_frames _ probe_late _ probe_worst <"$work/probe.txt"
    echo "   $frames pictures, mean interval $mean ms, longest $worst ms, $late later than 22 ms"
    echo "   of those, $own with every wait woken on time (the rest: the system woke the game late)"
    echo "   a bare 20-ms sleeper beside it: $probe_late of $probe_frames frames later than 22 ms," \
      "longest $probe_worst ms"
    verdict "frame interval while walking (mean)" "$mean ms" "20 ms" \
      "$(awk -v m="$mean" 'BEGIN { print (m >= 19.5 && m <= 20.5) ? 1 : 0 }')"
    verdict "frames later than 22 ms while walking" "$late of $frames" "0" "$([ "$late" = 0 ] && echo 1)"
    verdict "  of them, late with the game woken on time" "$own" "0" "$([ "$own" = 0 ] && echo 1)"
    verdict "  a bare sleeper's frames later than 22 ms" "$probe_late of $probe_frames" "-" -
    verdict "longest frame interval while walking" "$worst ms" "<= 22 ms" "$(le "$worst" 22)"
  fi

  # The same walk by a game that keeps nothing (the bench holds its save folder's lock, so it is
  # a second copy): whether keeping the game, every 10 s while walking, makes frames late.
  if [ $short = 0 ] && command -v flock >/dev/null; then
    echo
    echo "== The same walk without keeping the game (${walk_s} s)"
    mkdir -p "$work/own-nokeep/saves"
    exec {lock_fd}>"$work/own-nokeep/saves/game.lock"
    flock -n "$lock_fd" || fail "the bench cannot lock its own save folder"
    (cd "$work/run" && use_own_folders "$work/own-nokeep-folders" &&
      exec "${boost[@]}" env CORVELLAN_TRACE_FRAMES="$work/frames-nokeep.txt" \
        CORVELLAN_SAVE_DIR="$work/own-nokeep/saves" CORVELLAN_CONFIG_DIR="$work/config" \
        "$build/corvellan" 2>"$work/game-nokeep.err" {lock_fd}>&-) &
    game_pid=$!
    sleep 1.5
    for key in Return space Return space Return; do tap "$key"; done
    sleep 1
    hold Left 0.6
    start=$(now_ms)
    while [ "$(awk -v a="$start" -v b="$(now_ms)" 'BEGIN { printf "%d", (b - a) / 1000 }')" -lt "$walk_s" ]; do
      hold Left 0.46
      hold Right 0.44
    done
    kill -TERM "$game_pid"
    wait "$game_pid" || fail "the game without keeping ended with a failure"
    game_pid=""
    exec {lock_fd}>&-
    grep -q "will not be kept" "$work/game-nokeep.err" || fail "the second walk kept its game"
    read -r frames_n _ worst_n late_n own_n < <(walk_intervals "$work/frames-nokeep.txt")
    echo "   $frames_n pictures, longest $worst_n ms, $late_n later than 22 ms ($own_n woken on time)"
    verdict "  the same walk keeping nothing: late" "$late_n of $frames_n" "-" -
  fi
fi

echo
echo "== Figures against goals"
printf '%s\n' "${summary[@]}"
uptime_load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "  (load average while measuring: $uptime_load on $(nproc) cores)"
if [ $failures -gt 0 ]; then
  echo "bench: $failures problem(s), see above" >&2
  exit 1
fi
if [ $strict = 1 ] && [ $missed -gt 0 ]; then
  echo "bench: $missed goal(s) missed" >&2
  exit 1
fi
exit 0
