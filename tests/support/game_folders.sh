# Sourced by the scripts that start the game: a run folder with the game's data, and settings,
# data, saved games and pictures folders of its own for each game, so that no test reads or
# writes a player's. None of them depends on HOME. The Windows game under Wine keeps to its
# scratch prefix (scripts/wine-session.sh).
#
#   linked_data_copy DATA FOLDER [LEFT_OUT]
#                            links every file of the data folder into FOLDER, but for those a
#                            run of the game writes and the one left out on purpose; the game
#                            started there reads and writes its files there
#   use_own_folders FOLDER   makes FOLDER/settings, xdg-config, xdg-data, saves and pictures,
#                            fresh and empty, and exports the variables that point the game at
#                            them; call it in the (sub)shell that starts the game.
#   use_prefix_folders       for the Windows game under Wine: the scratch prefix's own
#                            %APPDATA% and Pictures are its folders, so the variables that
#                            would send its settings or games elsewhere are removed
#   own_folders_left_alone FOLDER
#                            true when the XDG folders the settings must never reach are still
#                            empty; prints what is in them when not.
linked_data_copy() {  # data_folder folder [left_out_file]
  mkdir -p "$2"
  local file
  for file in "$1"/*; do
    case "$(basename "$file")" in ErrorReport.txt | debug.txt | "${3:-}") continue ;; esac
    ln -s "$file" "$2/"
  done
}

use_own_folders() {  # folder
  local base=$1
  mkdir -p "$base/settings" "$base/xdg-config" "$base/xdg-data" "$base/saves" "$base/pictures"
  export CORVELLAN_CONFIG_DIR="$base/settings" XDG_CONFIG_HOME="$base/xdg-config"
  export XDG_DATA_HOME="$base/xdg-data" CORVELLAN_SAVE_DIR="$base/saves"
  export XDG_PICTURES_DIR="$base/pictures"
}

use_prefix_folders() {
  unset CORVELLAN_CONFIG_DIR CORVELLAN_SAVE_DIR
}

own_folders_left_alone() {  # folder
  local found
  found=$(cd "$1" && find xdg-config xdg-data -mindepth 1 2>&1)
  [ -z "$found" ] && return 0
  echo "  written where the game must not write: $found"
  return 1
}
