# Sourced by the tests that drive the real game in an X window (tests/xvfb, tests/windows):
# checks that count failures, an Xvfb screen, the game's data linked into a run folder and
# folders of its own, screenshots compared with the replay tool's captures, held keys, the
# window's place and size, the settings file, and waiting for the game to end.
# The sourcing script sets `work` (a scratch folder) and `game_pid` (the game, when running).
failures=0
source "$(dirname "${BASH_SOURCE[0]}")/game_folders.sh"

pass() { echo "PASS: $*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
die() {
  fail "$@"
  exit 1
}
# Runs the command and reports it under `description`; returns the command's status.
check() {  # description command...
  local description=$1
  shift
  if "$@"; then
    pass "$description"
  else
    fail "$description"
    return 1
  fi
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# An Xvfb screen of `size` (800x600 or 1024x768) on a free display, which it picks itself and
# names once it accepts connections; exports DISPLAY and sets xvfb_pid. Without -noreset it
# starts over each time its last client leaves (every xdotool and xwd here), and a game
# connecting just then finds no server and falls back to drawing nowhere.
start_xvfb() {  # size
  Xvfb -displayfd 5 -screen 0 "$1x24" -nolisten tcp -noreset 5>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || die "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  [ -s "$work/display" ] || die "Xvfb gave no display number"
  export DISPLAY=":$(head -n 1 "$work/display")"
  echo "Xvfb on $DISPLAY"
}

# The whole screen, which the full-screen window covers 1:1.
shot() { xwd -root -silent >"$work/$1.xwd"; }

# Pixels that differ between two pictures with the given rectangles ("X0,Y0 X1,Y1") blacked out
# in both; "unreadable" when either picture cannot be read, as when a capture failed.
masked_difference() {  # picture picture [rectangle...]
  local first=$1 second=$2 rectangle count draws=()
  shift 2
  for rectangle in "$@"; do draws+=(-draw "rectangle $rectangle"); done
  count=$(convert "$first" "$second" -alpha off -fill black "${draws[@]}" -metric AE -compare \
    -format '%[distortion]' info: 2>/dev/null)
  if [[ "$count" =~ ^[0-9][0-9.e+]*$ ]]; then echo "$count"; else echo unreadable; fi
}

# The same, the player's 50 x 70 box at (375, 265) left out: his walking picture depends on how
# many frames a held key lasted.
differing() { masked_difference "$1" "$2" "375,265 424,334"; }

# True for a count of differing pixels above 0. "unreadable" is not one: a capture that cannot
# be read shows neither the same picture nor a changed one.
some_differ() { [[ "$1" =~ ^[0-9][0-9.e+]*$ ]] && [ "$1" != 0 ]; }
# Two pictures that both read and differ, the player's box aside.
changed_picture() { some_differ "$(differing "$1" "$2")"; }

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

# Sets x, y, width and height of the X window `window`: its inside, on the screen (without the
# frame a window manager draws around it).
geometry() {
  local info
  info=$(xwininfo -id "$window" 2>/dev/null)
  x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
  height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
}

# Waits up to 3 seconds until the settings file holds `line`; says what it holds when it does not.
wait_for_setting() {  # settings_file line
  for _ in $(seq 30); do
    grep -qx "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "  $1 holds: $(tr '\n' ' ' <"$1" 2>/dev/null)"
  return 1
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
