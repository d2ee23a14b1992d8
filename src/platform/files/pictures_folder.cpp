/*
 * Finds the pictures folder from XDG_PICTURES_DIR, the user-dirs.dirs file in the config home,
 * ~/Pictures or the working directory, in that order.
 */
#include "platform/files/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/files/xdg_config_home.h"

namespace platform {

// The folder XDG names for pictures, else ~/Pictures, else the working directory.
std::filesystem::path PicturesFolder() {
  const char* home = std::getenv("HOME");
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
  if (home && *home) {
    std::ifstream dirs(XdgConfigHome() / "user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
      const std::string key = "XDG_PICTURES_DIR=\"";
      if (line.rfind(key, 0) != 0) continue;
      std::string value = line.substr(key.size());
      if (!value.empty() && value.back() == '"') value.pop_back();
      // Example: "$HOME/Shots" becomes HOME followed by "/Shots"; other values are taken as
      // written.
      if (value.rfind("$HOME", 0) == 0) value = std::string(home) + value.substr(5);
      if (!value.empty()) return value;
    }
    // Also reached when the file is missing or lacks the line.
    return std::filesystem::path(home) / "Pictures";
  }
  return std::filesystem::current_path();
}

}  // namespace platform
