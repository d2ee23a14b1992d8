#include "platform/saves/save_folder.h"

#include <cstdlib>

namespace platform {

// The XDG folder for a user's own data: what the user made is kept there, not with the settings.
std::filesystem::path SaveFolder() {
  if (const char* own = std::getenv("CORVELLAN_SAVE_DIR"); own && *own) return own;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "corvellan";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "corvellan";
  }
  return {};
}

const char* NoSaveFolderReason() {
  return "there is no folder for it (no home folder)";
}

}  // namespace platform
