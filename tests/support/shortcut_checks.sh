# Sourced, after window_test_lib.sh, by the tests that drive the real game through the window's
# own shortcut: tests/xvfb/shortcuts_test.sh (Linux) and tests/windows/game_under_wine.sh
# (Windows). Alt+Enter switches the window between full screen and a window; the Enter of it is
# the window's, never the game's, in whichever order the two keys are let go. On the title and
# in BUY HOES, whose screen buys a hoe for Enter, it is pressed ten times in each order, once in
# a while with Enter held on after Alt is let go: the game stays where it was, and leaving the
# shop with Space shows the money and the roster as they were.
#
# The game's own screenshots (F12) tell what the game drew whatever the window's size: each is
# compared with the replay tool's capture of the same moment.
#
# The sourcing script sets `work`, `data` (the data folder of the build under test), `native` (a
# Linux build with corvellan-replay), `pictures` (the folder F12 writes into) and `game_pid`, and
# has the game started on its title with its window given the keyboard.

# The replay tool's pictures: the title, BUY HOES opened by Up from the start, the town after
# Space leaves it.
make_shortcut_captures() {
  linked_data_copy "$data" "$work/shortcut-replay"
  {
    cat "$(dirname "${BASH_SOURCE[0]}")/intro.replay"
    printf '%s\n' "1300 down UP" "1500 up UP" "1600 shot buy" "1700 down SPACE" \
      "1750 up SPACE" "1900 shot left_buy" "2000 end"
  } >"$work/shortcut-replay/walk.txt"
  (cd "$work/shortcut-replay" &&
    "$native/corvellan-replay" walk.txt "$work/shortcut-expected" >"$work/shortcut-replay.log" 2>&1) || {
    fail "the replay tool failed: $(cat "$work/shortcut-replay.log")"
    return 1
  }
}

# Alt and Enter down, then let go: Alt first (`alt`), or Enter first (`enter`). With `hold`,
# Enter stays down a second after Alt is let go, long enough for the keyboard to repeat it.
alt_enter() {  # alt|enter [hold]
  xdotool keydown Alt_L
  sleep 0.05
  xdotool keydown Return
  sleep 0.15
  if [ "$1" = alt ]; then
    xdotool keyup Alt_L
    sleep "$([ "${2:-}" = hold ] && echo 1 || echo 0.1)"
    xdotool keyup Return
  else
    xdotool keyup Return
    sleep 0.1
    xdotool keyup Alt_L
  fi
  sleep 0.4
}

# F12, and the screenshot it wrote: `screenshot` names the newest file in `pictures`.
take_screenshot() {
  local before
  before=$(ls "$pictures" 2>/dev/null | grep -c '^corvellan-.*\.png$')
  press F12
  for _ in $(seq 30); do
    if [ "$(ls "$pictures" 2>/dev/null | grep -c '^corvellan-.*\.png$')" -gt "$before" ]; then
      sleep 0.2  # written whole
      screenshot="$pictures/$(ls -t "$pictures" | grep -m 1 '^corvellan-.*\.png$')"
      return 0
    fi
    sleep 0.1
  done
  screenshot=""
  return 1
}

# Whether a screenshot of the game shows `expected` (the player's box aside).
screenshot_shows() {  # expected
  take_screenshot && [ "$(differing "$screenshot" "$1")" = 0 ]
}

shortcut_checks() {
  local order n
  make_shortcut_captures || return 1
  wait_for_picture "$work/shortcut-expected/intro1.png" shortcut_title 15 ||
    fail "the title did not show"
  alt_enter alt
  alt_enter enter
  check "Alt+Enter, let go in either order, leaves the title where it was" \
    screenshot_shows "$work/shortcut-expected/intro1.png"
  sleep 2.2  # the screenshot's notice goes
  # The window may have another size now: the game's own screenshots tell where it is.
  local key
  for key in Return space Return space Return; do
    press "$key"
    sleep 0.5
  done
  sleep 0.5
  press Up
  sleep 0.5
  check "Up from the start opens BUY HOES" screenshot_shows "$work/shortcut-expected/buy.png" ||
    return 1
  for order in alt enter; do
    for n in $(seq 10); do
      if [ "$order" = alt ] && [ $((n % 5)) = 0 ]; then alt_enter alt hold; else alt_enter "$order"; fi
    done
    check "ten times Alt+Enter, $order let go first, in BUY HOES: the offer stays open" \
      screenshot_shows "$work/shortcut-expected/buy.png"
  done
  press space
  sleep 0.5
  check "leaving BUY HOES with Space: the money and the roster are as they were" \
    screenshot_shows "$work/shortcut-expected/left_buy.png" ||
    echo "  compare $screenshot with $work/shortcut-expected/left_buy.png"
}
