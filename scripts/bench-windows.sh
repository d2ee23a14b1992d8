#!/usr/bin/env bash
# The Windows game's load figures under Wine on an Xvfb screen, next to the desktop's goals:
#   start-up to the title, processor share of one core and wake-ups a second (voluntary context
#   switches of all threads) while an intro picture waits, standing in the town and walking (the
#   game's process, and Wine's server beside it), with the music switched off so that no audio
#   thread is counted, and the intervals between pictures shown while walking; and wineserver's
#   share beside notepad, which is Wine's own with any window open.
# Usage: scripts/bench-windows.sh [--short]   (builds with scripts/build-windows.sh first)
# Wine adds its own costs, and its Sleep already wakes within a millisecond: these figures say
# how the game behaves under Wine here, not on a Windows machine.
set -euo pipefail
cd "$(dirname "$0")/.."

wait_s=10 walk_s=30 startups=5
[ "${1:-}" = --short ] && wait_s=3 walk_s=6 startups=2

scripts/install-deps.sh --windows --windows-test
scripts/build-windows.sh >/dev/null
build=$PWD/build-windows
work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-wine-bench-XXXXXX")
game_pid=""
source scripts/wine-session.sh
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  wine_session_stop
  rm -rf "$work"
}
wine_session_start "$work"
trap cleanup EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "nan" }'; }
now_ms() { awk -v t="$EPOCHREALTIME" 'BEGIN { printf "%.3f", t * 1000 }'; }
# Nanoseconds on a processor, all threads: the scheduler's own count, finer than 10-ms ticks.
cpu_ns() { cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'; }
server_pid() { pgrep -n -x wineserver || pgrep -n wineserver; }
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
# Voluntary context switches of every thread of a process: each is a sleep ended by a wake-up.
wakeups() { cat "/proc/$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }
# share SECONDS: percent of one core for the game and for wineserver over the next SECONDS, and
# the wake-ups a second of each.
share() {
  local server game_before server_before game_woken server_woken
  server=$(server_pid)
  game_before=$(cpu_ns "$game_pid")
  server_before=$(cpu_ns "$server")
  game_woken=$(wakeups "$game_pid")
  server_woken=$(wakeups "$server")
  sleep "$1"
  awk -v g="$(($(cpu_ns "$game_pid") - game_before))" -v w="$(($(cpu_ns "$server") - server_before))" \
    -v gw="$(($(wakeups "$game_pid") - game_woken))" -v ww="$(($(wakeups "$server") - server_woken))" \
    -v s="$1" \
    'BEGIN { printf "%.2f %.2f %.1f %.1f\n", g / 1e7 / s, w / 1e7 / s, gw / s, ww / s }'
}
start_game() {  # extra environment...
  (cd "$build/data" && exec env "$@" wine "$build/corvellan.exe" >"$work/game.out" 2>&1) &
  game_pid=$!
}
stop_game() {
  local window
  window=$(xdotool search --name '^Corvellan$' 2>/dev/null | head -n 1)
  # The keys are released whatever becomes of the press (see close_with_alt_f4 in the tests).
  [ -n "$window" ] && { xdotool key --window "$window" alt+F4 2>/dev/null || true; }
  xdotool keyup F4 Alt_L 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

echo "== Start-up to the title shown under Wine ($startups runs)"
: >"$work/startup.txt"
for _ in $(seq "$startups"); do
  start=$(now_ms)
  start_game CORVELLAN_TRACE_PRESENT=1
  shown=""
  for _ in $(seq 400); do
    shown=$(tr -d '\r' <"$work/game.out" | sed -n 's/^corvellan: first picture shown at //p')
    [ -n "$shown" ] && break
    sleep 0.025
  done
  stop_game
  [ -n "$shown" ] && awk -v a="$start" -v t="$shown" 'BEGIN { printf "%.0f\n", t * 1000 - a }' \
    >>"$work/startup.txt"
done
echo "   runs (ms): $(tr '\n' ' ' <"$work/startup.txt")"
startup_ms=$(median <"$work/startup.txt")

echo "== Processor share of one core and wake-ups, music off (${wait_s} s waiting, ${walk_s} s walking)"
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
mkdir -p "$appdata/Corvellan"
printf 'music=off\r\nfullscreen=1\r\n' >"$appdata/Corvellan/settings.ini"
start_game CORVELLAN_TRACE_FRAMES="$work/frames.txt"
for _ in $(seq 100); do
  xdotool search --name '^Corvellan$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool windowfocus "$(xdotool search --name '^Corvellan$' | head -n 1)"
sleep 1.5
read -r intro_game intro_server intro_game_wakes intro_server_wakes < <(share "$wait_s")
for key in Return space Return space Return; do tap "$key"; done
sleep 1
read -r stand_game stand_server stand_game_wakes stand_server_wakes < <(share "$wait_s")
# From the start in front of the BUY HOES door, left to the middle of the sidewalk under the
# motel, then left and right along it, a little more left so that he drifts towards its end (a
# wall) rather than back into the door.
hold Left 0.6
walk() {
  local until=$((SECONDS + walk_s))
  while [ $SECONDS -lt $until ]; do
    hold Left 0.46
    hold Right 0.44
  done
}
walk &
walker=$!
read -r walk_game walk_server walk_game_wakes walk_server_wakes < <(share "$walk_s")
wait "$walker"
stop_game

# Wine's own share with a window open: wineserver beside notepad, which waits as the game does.
# Wine's bus driver (winedevice.exe) polls the host's controllers every millisecond for any
# program with a window, and wineserver answers it: that much is Wine's, not the game's.
echo "== Wine's own: wineserver while notepad waits (${wait_s} s)"
(exec wine notepad >/dev/null 2>&1) &
game_pid=$!
sleep 3
read -r _ base_server _ base_server_wakes < <(share "$wait_s")
kill "$game_pid" 2>/dev/null || true
wine taskkill /f /im notepad.exe >/dev/null 2>&1 || true
wait "$game_pid" 2>/dev/null || true
game_pid=""

echo "== Intervals between pictures shown while walking"
read -r frames mean median_ms p95 worst late < <(awk '$1 < 100 { print $1 }' "$work/frames.txt" |
  sort -g | awk '{ v[NR] = $1; sum += $1; if ($1 > 22) late++ }
    END { printf "%d %.2f %.2f %.2f %.2f %d\n", NR, sum / NR, v[int((NR + 1) / 2)],
          v[int(NR * 0.95)], v[NR], late }')

echo
echo "== Figures under Wine ($(wine --version), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '  %-42s %s\n' \
  "start-up to the title (median)" "$startup_ms ms" \
  "CPU, an intro picture waits: game" "$intro_game % (with wineserver: goal <= 1 %)" \
  "                              wineserver" "$intro_server %" \
  "  wake-ups a second: game, wineserver" "$intro_game_wakes, $intro_server_wakes" \
  "wineserver beside notepad (Wine's own)" "$base_server %, $base_server_wakes wake-ups a second" \
  "CPU, standing in the town: game" "$stand_game %" \
  "                           wineserver" "$stand_server %" \
  "  wake-ups a second: game, wineserver" "$stand_game_wakes, $stand_server_wakes" \
  "CPU, walking: game" "$walk_game % (goal <= 10 %)" \
  "              wineserver" "$walk_server %" \
  "  wake-ups a second: game, wineserver" "$walk_game_wakes, $walk_server_wakes" \
  "frames while walking" "$frames" \
  "interval: mean, median" "$mean ms, $median_ms ms (goal 20 ms)" \
  "interval: 95th percentile, longest" "$p95 ms, $worst ms" \
  "intervals longer than 22 ms" "$late"
