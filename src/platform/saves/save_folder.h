// The folder that holds the kept game on a desktop. One file per system (save_folder*.cpp), and
// what both desktops do with it (ready_save_folder.cpp); the browser keeps the game in the
// page's storage instead (kept_store_web.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// CORVELLAN_SAVE_DIR when set, else the system's place for a user's own data or saved games:
// $XDG_DATA_HOME/corvellan (by default ~/.local/share/corvellan), or the Saved Games folder's
// Corvellan on Windows. Empty when there is none (no home folder).
std::filesystem::path SaveFolder();
// Why there is no SaveFolder(), in the system's own words.
const char* NoSaveFolderReason();

// SaveFolder(), made when it is missing. False with the reason in `why` when there is none.
bool ReadySaveFolder(std::filesystem::path& folder, std::string& why);

// A test switch: CORVELLAN_TEST_STOP_SAVE_AFTER=N ends the process once N bytes of a new save
// are on the disk, as a crash in the middle of the write would. -1 when it is not set.
long StopSaveAfterBytes();

}  // namespace platform
