# Sourced by the tests that drive the real game in an X window (tests/xvfb, tests/windows):
# checks that count failures, the game's data linked into a run folder, screenshots compared
# with the replay tool's captures, held keys, and waiting for the game to end.
# The sourcing script sets `work` (a scratch folder) and `game_pid` (the game, when running).
failures=0

pass() { echo "PASS: $*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
die() {
  fail "$@"
  exit 1
}
check() {  # description command...
  local description=$1
  shift
  if "$@"; then pass "$description"; else fail "$description"; fi
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Links every file of the data folder into `folder`, but for those a run of the game writes and
# the one left out on purpose.
linked_data_copy() {  # data_folder folder [left_out_file]
  mkdir -p "$2"
  local file
  for file in "$1"/*; do
    case "$(basename "$file")" in ErrorReport.txt | debug.txt | "${3:-}") continue ;; esac
    ln -s "$file" "$2/"
  done
}

# The whole screen, which the full-screen window covers 1:1.
shot() { xwd -root -silent >"$work/$1.xwd"; }

# Pixels that differ between two pictures, the player's 50 x 70 box at (375, 265) left out:
# his walking picture depends on how many frames a held key lasted.
differing() {
  convert "$1" "$2" -alpha off -fill black -draw "rectangle 375,265 424,334" \
    -metric AE -compare -format '%[distortion]' info: 2>/dev/null || echo "unreadable"
}

# Takes shots until the window shows `expected` (player's box aside) or `seconds` pass.
wait_for_picture() {  # expected shot_name seconds
  local deadline=$(($(now_ms) + $3 * 1000)) count=""
  while [ "$(now_ms)" -lt "$deadline" ]; do
    shot "$2"
    count=$(differing "$work/$2.xwd" "$1")
    [ "$count" = 0 ] && return 0
    sleep 0.1
  done
  convert "$work/$2.xwd" "$work/$2.png"
  echo "  $2: $count pixels differ from the headless capture (see $2.png)"
  return 1
}

# The game polls key states: a key must stay down long enough for a frame to see it.
press() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}

# Alt+F4 to a window, as a player closes it. When the window goes between the press and the
# release, xdotool stops on the X error with the keys still held on the X server, which then
# repeats them into whatever window comes next: they are released here in any case.
close_with_alt_f4() {  # window
  xdotool key --window "$1" alt+F4 2>/dev/null
  xdotool keyup F4 Alt_L 2>/dev/null
}

# Prints the id of the first window whose title matches `name` (a regular expression), waiting
# up to 15 seconds for it while the game runs. Prints nothing when none came.
find_window() {  # name
  local window
  for _ in $(seq 150); do
    window=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ] && { echo "$window"; return; }
    kill -0 "$game_pid" 2>/dev/null || return
    sleep 0.1
  done
}

# Waits up to `seconds` for the game to end; sets `code` to its exit code, or "running".
wait_for_exit() {  # seconds
  local deadline=$(($(now_ms) + $1 * 1000))
  code=running
  while [ "$(now_ms)" -lt "$deadline" ]; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      code=$?
      game_pid=""
      return
    fi
    sleep 0.02
  done
}

# The EXIT trap of a real-window test: the game and Xvfb stopped, the pictures kept on a failure.
stop_window_test() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  if [ "$failures" -eq 0 ]; then rm -rf "$work"; else echo "(pictures kept in $work)"; fi
}
