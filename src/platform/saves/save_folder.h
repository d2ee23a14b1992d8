// The folder that holds the kept game on a desktop. One file per system (save_folder*.cpp); the
// browser keeps the game in the page's storage instead (kept_store_web.cpp).
#pragma once

#include <filesystem>

namespace platform {

// CORVELLAN_SAVE_DIR when set, else the system's place for a user's own data or saved games:
// $XDG_DATA_HOME/corvellan (by default ~/.local/share/corvellan), or the Saved Games folder's
// Corvellan on Windows. Empty when there is none (no home folder).
std::filesystem::path SaveFolder();

}  // namespace platform
