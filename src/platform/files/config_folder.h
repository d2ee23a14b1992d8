// The user's folder for the game's own settings, and a file written there in one piece. One file
// per system (config_folder*.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// CORVELLAN_CONFIG_DIR when set, else the system's place for a program's settings. Empty when
// there is none (no home folder).
std::filesystem::path ConfigFolder();
// Writes `text` to a temporary file beside `file`, puts it on the disk and renames it over
// `file`, so that the old contents stay whole until the new ones are. False, with the reason in
// `why`, on any failure, and then the old file is as it was.
bool ReplaceFileContents(const std::filesystem::path& file, const std::string& text,
                         std::string& why);

}  // namespace platform
