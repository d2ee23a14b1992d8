// What the desktop stores of the kept game share (kept_store.cpp, kept_store_win32.cpp).
#include <cstdlib>
#include <system_error>

#include "platform/saves/save_folder.h"

namespace platform {

// create_directories also makes missing parents and succeeds when the folder already exists.
bool ReadySaveFolder(std::filesystem::path& folder, std::string& why) {
  folder = SaveFolder();
  if (folder.empty()) {
    why = NoSaveFolderReason();
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    why = folder.string() + ": " + error.message();
    return false;
  }
  return true;
}

// strtol gives 0 for text that is no number, which stops a non-empty save before its first byte.
long StopSaveAfterBytes() {
  const char* value = std::getenv("CORVELLAN_TEST_STOP_SAVE_AFTER");
  if (!value || !*value) return -1;
  return std::strtol(value, nullptr, 10);
}

}  // namespace platform
