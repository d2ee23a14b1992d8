#!/usr/bin/env bash
# Runs a command with HOME pointing at a scratch folder that looks like a player's home: a
# settings.ini for a window in ~/.config/corvellan, a picture named corvellan-1.png in the
# Pictures folder that ~/.config/user-dirs.dirs names, and a kept game in
# ~/.local/share/corvellan. Afterwards the three files must be unchanged byte for byte and
# nothing may have been added to or removed from their folders: a test that reads or writes a
# player's files fails here even when it passes.
# The dependency cache and npm's cache stay the real ones, so nothing is built again.
# Usage: scripts/check-home-untouched.sh COMMAND [ARGUMENT...]
#   exits with the command's status, or 1 when the command passed but the home was touched
set -uo pipefail
if [ $# -eq 0 ]; then
  echo "usage: scripts/check-home-untouched.sh COMMAND [ARGUMENT...]" >&2
  exit 2
fi

real_home=${HOME:?HOME is not set}
export CORVELLAN_DEPS_CACHE=${CORVELLAN_DEPS_CACHE:-$real_home/.cache/corvellan-deps}
export npm_config_cache=${npm_config_cache:-$real_home/.npm}
# Nothing may lead the game past the home's own folders: the home alone decides.
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_PICTURES_DIR CORVELLAN_CONFIG_DIR CORVELLAN_SAVE_DIR

home=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-home-XXXXXX")
folders=("$home/.config/corvellan" "$home/Pictures" "$home/.local/share/corvellan")
mkdir -p "${folders[@]}"
printf 'XDG_PICTURES_DIR="$HOME/Pictures"\n' >"$home/.config/user-dirs.dirs"
printf 'music=off\nfullscreen=0\nwindow_width=640\nwindow_height=480\n' \
  >"$home/.config/corvellan/settings.ini"
# A picture of one purple pixel, and a kept game of a few bytes.
printf '%s' 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGNoaGgAAAMEAYFL09IJAAAAAElFTkSuQmCC' |
  base64 -d >"$home/Pictures/corvellan-1.png"
printf 'CORVELLAN kept game: money 123456, 7 hoes\n' >"$home/.local/share/corvellan/game.sav"

# Every file of the three folders with its checksum, and the folders' listings.
home_state() {
  (cd "$home" && find .config/corvellan Pictures .local/share/corvellan -mindepth 1 | sort &&
    find .config/corvellan Pictures .local/share/corvellan -type f -exec sha256sum {} + | sort)
}
home_state >"$home.before"

echo "check-home-untouched: HOME=$home for: $*"
status=0
HOME="$home" "$@" || status=$?

home_state >"$home.after"
if ! diff -u "$home.before" "$home.after" >"$home.diff"; then
  echo "check-home-untouched: FAIL: the player's settings, pictures or kept game changed under $home:"
  sed 's/^/  /' "$home.diff"
  [ "$status" = 0 ] && status=1
else
  echo "check-home-untouched: the settings, the picture and the kept game are unchanged"
  rm -rf "$home"
fi
rm -f "$home.before" "$home.after" "$home.diff"
exit "$status"
