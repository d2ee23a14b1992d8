#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>

#include "engine/display.h"
#include "engine/text.h"

platform::HeadlessBackend& FreshHeadless() {
  platform::HeadlessBackend& backend = platform::UseHeadless();
  backend = platform::HeadlessBackend();
  return backend;
}

platform::HeadlessBackend& FreshDisplay() {
  platform::HeadlessBackend& backend = FreshHeadless();
  ShutDownDisplay();
  InitDisplay(800, 600, 8);
  platform::OpenFont(DataDir() + "/" + TEXT_FONT_FILE, TEXT_POINT_SIZE);
  return backend;
}

std::string MakeTempDir(const std::string& tag) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("corvellan-" + tag + "-XXXXXX")).string();
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

std::string DataDir() {
  return CORVELLAN_BUILD_DATA_DIR;
}

std::string LinkedDataCopy(const std::string& tag) {
  namespace fs = std::filesystem;
  std::string folder = MakeTempDir(tag);
  for (const fs::directory_entry& entry : fs::directory_iterator(DataDir())) {
    const std::string name = entry.path().filename().string();
    // Files the game writes are left out, so that it writes fresh ones here.
    if (!entry.is_regular_file() || name == "ErrorReport.txt" || name == "debug.txt") continue;
    fs::create_symlink(entry.path(), fs::path(folder) / name);
  }
  return folder;
}

WorkingDirectoryGuard::WorkingDirectoryGuard(const std::string& folder)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(folder);
}

WorkingDirectoryGuard::~WorkingDirectoryGuard() {
  std::filesystem::current_path(previous_);
}
