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
  std::string pattern = (std::filesystem::temp_directory_path() / ("corvellan-" + tag + "-XXXXXX")).string();
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

std::string DataDir() { return CORVELLAN_BUILD_DATA_DIR; }
