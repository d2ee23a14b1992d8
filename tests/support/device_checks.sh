# Sourced, after window_test_lib.sh, by the tests that drive the real game with a controller and a
# mouse: tests/xvfb/devices_test.sh (Linux) and tests/windows/devices_under_wine.sh (Windows).
# The controller is SDL's virtual one inside the game, plugged in, pressed and pulled out through
# the command file named by CORVELLAN_TEST_PAD (src/platform/input/scripted_pad.h); the mouse is
# xdotool's.
# Each picture the player should see is compared with the Linux replay tool's `view` of the same
# moment, and the mouse is put on the targets its state lists; where the replay tool has no equivalent (a PlayStation pad), with what it must not be.
#
# The sourcing script sets `work`, `data` (the data folder of the build under test), `native` (a
# Linux build with corvellan-replay), `game_pid` and defines
#   launch_game RUN_FOLDER   starts the game in RUN_FOLDER in the background with CORVELLAN_TEST_PAD
#                            set to pad.txt, its output in RUN_FOLDER/output.log; sets game_pid
pad_file=""
window=""

pad() { printf '%s\n' "$*" >>"$pad_file"; }

# A button held as a person holds it: the game sees it over several frames.
pad_press() {  # button
  pad down "$1"
  sleep 0.15
  pad up "$1"
}

# Waits up to `seconds` for a line of the game's output matching `pattern` (grep -E), counting
# only lines after the first `skip` matching ones.
wait_for_output() {  # run_folder pattern seconds [skip]
  local deadline=$(($(now_ms) + $3 * 1000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    [ "$(grep -cE "$2" "$1/output.log" 2>/dev/null)" -gt "${4:-0}" ] && return 0
    sleep 0.05
  done
  return 1
}

nothing_refused() {  # run_folder
  ! grep 'test pad: line' "$1/output.log"
}

# Starts the game in a fresh run folder whose pad file holds the given lines, and gives its
# window the keyboard (no window manager runs to do it).
start_device_game() {  # run_folder pad_line...
  local run=$1
  shift
  linked_data_copy "$data" "$run"
  pad_file="$run/pad.txt"
  : >"$pad_file"
  local line
  for line in "$@"; do pad "$line"; done
  launch_game "$run"
  window=$(find_window '^Corvellan$')
  if [ -z "$window" ]; then
    fail "the game's window did not appear; it said: $(cat "$run/output.log")"
    return 1
  fi
  xdotool windowfocus "$window" 2>/dev/null
  return 0
}

# Pixels that differ above the prompt line at the bottom of an intro picture, where the glyphs
# of the device in use are drawn over the caps.
differing_above_prompt() { masked_difference "$1" "$2" "0,540 799,599"; }

# Shots until the picture is no longer `before` (player's box aside), up to `seconds`.
wait_for_change() {  # before shot_name seconds
  local deadline=$(($(now_ms) + $3 * 1000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    shot "$2"
    changed_picture "$work/$2.xwd" "$1" && return 0
    sleep 0.1
  done
  return 1
}

# A short push of a D-pad direction (`pad_command` is "down dpright" or "2 down dpleft") or of
# the left stick ("axis leftx 32767"), made again until the picture moves, as a player would push
# again: a push made while a loaded machine's window is busy can come too late to be seen within
# one wait. Pushes, not holds: a walk held until a look sees it lasts as long as the machine is
# slow, and would carry him off the sidewalk into a shop.
short_push_walks() {  # before shot_name pad_command release_command
  local _
  for _ in 1 2 3; do
    pad $3
    sleep 0.1
    pad $4
    wait_for_change "$1" "$2" 1 && return 0
  done
  return 1
}

# Shots until two looks in a row, `interval` seconds apart, show the same picture.
wait_for_stillness() {  # shot_name seconds
  local deadline=$(($(now_ms) + $2 * 1000))
  shot "$1_previous"
  while [ "$(now_ms)" -lt "$deadline" ]; do
    sleep 0.3
    shot "$1"
    [ "$(differing "$work/$1.xwd" "$work/$1_previous.xwd")" = 0 ] && return 0
    mv "$work/$1.xwd" "$work/$1_previous.xwd"
  done
  return 1
}

# The title's clickable things as the replay tool's state lists them (its key caps and the
# buttons added for keys named only in text), one "KEY X Y W H" line each.
title_targets() {
  grep -o '{"key": "[A-Z0-9]*", "x": [0-9]*, "y": [0-9]*, "w": [0-9]*, "h": [0-9]*}' \
    "$work/expected/title.json" 2>/dev/null | tr -d '{}",:' |
    awk '{ print $2, $4, $6, $8, $10 }'
}

# The centre of the title's target for `key`.
target_centre() {  # key
  title_targets | awk -v key="$1" '$1 == key { print int($2 + $4 / 2), int($3 + $5 / 2); exit }'
}

# ---- What the player should see, from the Linux replay tool ----

make_device_captures() {
  linked_data_copy "$data" "$work/replay"
  # Intro by A and B, Down from the start into Lorissa's place on the D-pad, out with B, Back to
  # ask and A to end.
  cat >"$work/replay/pad.txt" <<'SCRIPT'
50 view title
50 state title
100 down PAD_A
150 up PAD_A
200 view intro2
250 down PAD_B
300 up PAD_B
350 view intro3
400 down PAD_A
450 up PAD_A
500 view intro4
550 down PAD_B
600 up PAD_B
650 view intro5
700 down PAD_A
750 up PAD_A
800 view town_start
1300 down PAD_DPDOWN
3300 up PAD_DPDOWN
3400 view hoe_screen
3400 state hoe_screen
3500 down PAD_B
3550 up PAD_B
3700 view town
3800 down PAD_BACK
3850 up PAD_BACK
3950 view question
3950 state question
4000 end
SCRIPT
  # It keeps its game, as the real game does, so that the question says the same.
  (cd "$work/replay" && use_own_folders "$work/replay/own" &&
    "$native/corvellan-replay" pad.txt "$work/expected" >"$work/replay-pad.log" 2>&1) || {
    fail "the replay tool failed on the pad's script: $(cat "$work/replay-pad.log")"
    return 1
  }
  grep -q '"screen": "hoe"' "$work/expected/hoe_screen.json" || {
    fail "the replay's D-pad did not walk into Lorissa's place: $(cat "$work/expected/hoe_screen.json")"
    return 1
  }
  grep -q '"input": "pad"' "$work/expected/question.json" || {
    fail "the replay does not count the pad as the device in use: $(cat "$work/expected/question.json")"
    return 1
  }
  return 0
}

# Presses `button` until the picture is no longer `before` (a press made before the window took
# the keyboard is lost, as a person's would be), then waits for `expected`.
pad_press_to() {  # button before expected shot_name
  local _
  for _ in 1 2 3; do
    pad_press "$1"
    wait_for_change "$2" "$4" 1 && break
  done
  wait_for_picture "$3" "$4" 5
}

# ---- Run 1: a pad plugged in from the start: A on the title, the D-pad walks, Back then A ----

pad_game_checks() {
  local run="$work/pad" expected="$work/expected"
  start_device_game "$run" attach || return
  check "SDL sees the test pad as an Xbox 360 controller" \
    wait_for_output "$run" 'test pad: controller added: .*\(Xbox 360\)' 10
  check "the title shows" wait_for_picture "$expected/title.png" pad_title 15
  check "A on the title goes on, with the pad's glyphs" \
    pad_press_to a "$expected/title.png" "$expected/intro2.png" pad_intro2
  local n button=b before="$expected/intro2.png"
  for n in 3 4 5; do
    pad_press_to "$button" "$before" "$expected/intro$n.png" "pad_intro$n" ||
      fail "intro picture $n after the pad's ${button^^} is not the replay's view"
    before="$expected/intro$n.png"
    [ "$button" = a ] && button=b || button=a
  done
  check "A on the last intro picture leads to the town" \
    pad_press_to a "$before" "$expected/town_start.png" pad_town_start

  # D-pad down from the start, across the street into her place.
  pad down dpdown
  check "the D-pad walks: held down, the town scrolls" \
    wait_for_change "$expected/town_start.png" pad_walking 3
  check "held down, the D-pad walks him into Lorissa's place, as in the replay" \
    wait_for_picture "$expected/hoe_screen.png" pad_hoe_screen 15
  pad up dpdown
  check "B leaves her screen" pad_press_to b "$expected/hoe_screen.png" "$expected/town.png" pad_town

  check "Back asks \"Quit?\"" \
    pad_press_to back "$expected/town.png" "$expected/question.png" pad_question
  local _
  for _ in 1 2 3; do
    pad_press a
    wait_for_exit 3
    [ "$code" != running ] && break
  done
  check "A on the question ends the game with exit code 0 (got $code)" [ "$code" = 0 ]
  check "ErrorReport.txt holds the progress marker" \
    [ "$(cat "$run/ErrorReport.txt" 2>/dev/null)" = "You've reached here! 11" ]
  check "no command of the pad file was refused" nothing_refused "$run"
}

# ---- Run 2: plugged in after start-up, pulled out while held, plugged in again, a second pad ----

hotplug_checks() {
  local run="$work/hotplug" expected="$work/expected"
  start_device_game "$run" || return
  check "the title shows with no controller" wait_for_picture "$expected/title.png" hot_title 15
  pad attach ps4
  check "a PlayStation pad plugged in on the title is seen as one" \
    wait_for_output "$run" 'test pad: controller added: .*\(PS4\)' 5
  # The pad's glyph on the title's cap changes the picture too: the title is left when the
  # picture above its prompt line changes.
  local _
  for _ in 1 2 3; do
    pad_press a
    sleep 0.5
    shot hot_intro2
    some_differ "$(differing_above_prompt "$work/hot_intro2.xwd" "$expected/title.png")" && break
  done
  sleep 0.3
  shot hot_intro2
  check "its A goes on from the title" \
    some_differ "$(differing_above_prompt "$work/hot_intro2.xwd" "$expected/title.png")"
  check "its prompts are not the Xbox pad's" \
    changed_picture "$work/hot_intro2.xwd" "$expected/intro2.png"
  local button before="$work/hot_intro2.xwd" n=3
  for button in b a b a; do
    for _ in 1 2 3; do
      pad_press "$button"
      wait_for_change "$before" "hot_intro$n" 1 && break
    done
    before="$work/hot_intro$n.xwd"
    n=$((n + 1))
  done
  sleep 0.3
  shot hot_town

  # Left from the start walks the sidewalk under the motel for about a second; short walks keep
  # him on it.
  pad down dpleft
  sleep 0.1
  pad up dpleft
  check "in the town its D-pad walks" wait_for_change "$work/hot_town.xwd" hot_walking 3
  sleep 0.3
  shot hot_sidewalk
  pad down dpleft
  check "held left on the sidewalk, he walks" wait_for_change "$work/hot_sidewalk.xwd" hot_walking 3
  pad detach
  check "SDL reports the pad pulled out" wait_for_output "$run" 'test pad: controller removed' 3
  check "pulled out while its D-pad is held, the game lets go: he stops" \
    wait_for_stillness hot_stopped 3
  check "the game goes on after the removal" kill -0 "$game_pid"
  shot hot_before_keys
  xdotool keydown Left
  sleep 0.15
  xdotool keyup Left
  check "the keyboard walks on" wait_for_change "$work/hot_before_keys.xwd" hot_keys 2

  pad attach
  check "a pad plugged in during play is seen" \
    wait_for_output "$run" 'test pad: controller added: .*\(Xbox 360\)' 5
  sleep 0.3
  shot hot_before_new_pad
  check "the new pad's D-pad walks" short_push_walks "$work/hot_before_new_pad.xwd" hot_new_pad \
    "down dpright" "up dpright"
  wait_for_stillness hot_still_again 3
  pad 2 attach ps4
  check "a second pad beside it is seen" \
    wait_for_output "$run" 'test pad: controller added: .*\(PS4\)' 5 1
  sleep 0.3
  shot hot_before_second_pad
  check "the second pad walks too" short_push_walks "$work/hot_before_second_pad.xwd" \
    hot_second_pad "2 down dpleft" "2 up dpleft"
  wait_for_stillness hot_still_again 3
  shot hot_before_stick
  check "the left stick pushed right walks" short_push_walks "$work/hot_before_stick.xwd" hot_stick \
    "axis leftx 32767" "axis leftx 0"
  pad axis leftx 0
  check "the stick let go, he stops" wait_for_stillness hot_stick_still 3

  # Escape asks first; Space answers no and the game goes on; Escape twice ends it.
  shot hot_before_escape
  press Escape
  check "Escape asks first" wait_for_change "$work/hot_before_escape.xwd" hot_asked 2
  press space
  sleep 0.5
  check "Space answers no: the game goes on" kill -0 "$game_pid"
  check "and the question goes" \
    wait_for_change "$work/hot_asked.xwd" hot_answered 2
  for _ in 1 2 3; do
    press Escape
    sleep 0.3
    press Escape
    wait_for_exit 3
    [ "$code" != running ] && break
  done
  check "Escape, then Escape ends the game with exit code 0 (got $code)" [ "$code" = 0 ]
  check "no command of the pad file was refused" nothing_refused "$run"
}

# ---- Run 3: the mouse on the title ----

mouse_checks() {
  local run="$work/mouse" expected="$work/expected"
  start_device_game "$run" || return
  check "the title shows" wait_for_picture "$expected/title.png" mouse_title 15
  local centre
  centre=$(target_centre RETURN)
  [ -n "$centre" ] || { fail "the title lists no RETURN target: $(cat "$work/expected/title.json")"; return; }
  printf '100 click %s\n300 view click_intro2\n300 state click_intro2\n400 end\n' \
    "$centre" >"$work/replay/click.txt"
  (cd "$work/replay" && "$native/corvellan-replay" click.txt "$work/expected" \
    >"$work/replay-click.log" 2>&1) || {
    fail "the replay tool failed on the click's script: $(cat "$work/replay-click.log")"
    return
  }
  # A click beside every cap presses nothing.
  local spot
  spot=$(title_targets | awk '
    { x[NR] = $2; y[NR] = $3; w[NR] = $4; h[NR] = $5 }
    END {
      for (py = 10; py < 600; py += 20) for (px = 10; px < 800; px += 20) {
        free = 1
        for (i in x) if (px >= x[i] - 10 && px < x[i] + w[i] + 10 && py >= y[i] - 10 && py < y[i] + h[i] + 10) free = 0
        if (free) { print px, py; exit }
      }
    }')
  xdotool mousemove $spot click 1
  sleep 0.5
  # The pointer in use shows the added buttons; everything else stays the title.
  shot mouse_beside
  local caps=() rect
  while read -r rect; do caps+=("$rect"); done < <(title_targets |
    awk '{ print $2 "," $3, ($2 + $4 - 1) "," ($3 + $5 - 1) }')
  check "a click beside the caps does nothing" \
    [ "$(masked_difference "$work/mouse_beside.xwd" "$expected/title.png" "${caps[@]}")" = 0 ]
  local _
  for _ in 1 2 3; do
    xdotool mousemove $centre click 1
    wait_for_change "$expected/title.png" mouse_clicked 1 && break
  done
  check "a click on the title's Enter cap goes on, as the replay's click" \
    wait_for_picture "$expected/click_intro2.png" mouse_intro2 3
}
