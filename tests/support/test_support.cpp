#include "support/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/display.h"
#include "engine/text.h"
#include "platform/input_map.h"

platform::HeadlessBackend& FreshHeadless() {
  platform::HeadlessBackend& backend = platform::UseHeadless();
  backend = platform::HeadlessBackend();
  platform::ResetInput();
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
  namespace fs = std::filesystem;
  static std::mt19937_64 names(std::random_device{}());
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(names()));
    const fs::path folder = fs::temp_directory_path() / ("corvellan-" + tag + "-" + suffix);
    if (fs::create_directory(folder, error)) return folder.string();
  }
  return std::string();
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
    LinkOrCopy(entry.path().string(), (fs::path(folder) / name).string());
  }
  return folder;
}

void LinkOrCopy(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_symlink(from, to, error);
  if (error) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

WorkingDirectoryGuard::WorkingDirectoryGuard(const std::string& folder)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(folder);
}

WorkingDirectoryGuard::~WorkingDirectoryGuard() {
  std::filesystem::current_path(previous_);
}
