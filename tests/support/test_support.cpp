/*
 * Shared test helpers: a headless backend reset to defaults, temporary folders, game folders
 * redirected through the environment, guards that restore environment variables and the working
 * directory, data copies made by links, and a reader for the replay tool's PNG files. Game folders
 * are redirected once before any test runs, and UseOwnGameFolders can redirect them again at any
 * time.
 */
#include "support/test_support.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/display.h"
#include "engine/text.h"
#include "platform/input/input_map.h"
#include "support/test_system.h"

platform::HeadlessBackend& FreshHeadless() {
  platform::HeadlessBackend& backend = platform::UseHeadless();
  // The backend UseHeadless returns is overwritten with a default one, dropping the previous
  // test's callbacks, queue and clock; input state is reset as well.
  backend = platform::HeadlessBackend();
  platform::ResetInput();
  return backend;
}

platform::HeadlessBackend& FreshDisplay() {
  platform::HeadlessBackend& backend = FreshHeadless();
  // The display is shut down before it is set up again, so each call starts from a new 800 x 600
  // 8-bit display.
  ShutDownDisplay();
  InitDisplay(800, 600, 8);
  platform::OpenFont(DataDir() + "/" + TEXT_FONT_FILE, TEXT_POINT_SIZE);
  return backend;
}

std::string MakeTempDir(const std::string& tag) {
  namespace fs = std::filesystem;
  // Seeded once per process. create_directory returns false when the folder already exists, so a
  // clash simply tries another name. After 100 failures the result is an empty string.
  static std::mt19937_64 names(std::random_device{}());
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    // 16 hex digits of a 64-bit value, plus the terminating NUL in 17 bytes.
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(names()));
    const fs::path folder = fs::temp_directory_path() / ("corvellan-" + tag + "-" + suffix);
    if (fs::create_directory(folder, error)) return folder.string();
  }
  return std::string();
}

GameFolders UseOwnGameFolders() {
  namespace fs = std::filesystem;
  const fs::path base = MakeTempDir("game-folders");
  GameFolders folders{(base / "settings").string(), (base / "xdg-config").string(),
                      (base / "xdg-data").string(), (base / "saves").string(),
                      (base / "pictures").string()};
  for (const std::string& folder :
       {folders.settings, folders.xdg_config, folders.xdg_data, folders.saves, folders.pictures}) {
    fs::create_directories(folder);
  }
  // The game reads its folders from these variables, and programs run from the test inherit them.
  SetEnvironment("CORVELLAN_CONFIG_DIR", folders.settings);
  SetEnvironment("XDG_CONFIG_HOME", folders.xdg_config);
  SetEnvironment("XDG_DATA_HOME", folders.xdg_data);
  SetEnvironment("CORVELLAN_SAVE_DIR", folders.saves);
  SetEnvironment("XDG_PICTURES_DIR", folders.pictures);
  return folders;
}

namespace {
// Before the first test: folders of its own for every game the test program starts.
const GameFolders kFoldersAtStart = UseOwnGameFolders();
}  // namespace

// Remembers whether the variable was set and to what; a null value unsets it for the guard's
// lifetime.
EnvironmentGuard::EnvironmentGuard(const std::string& name, const char* value) : name_(name) {
  if (const char* previous = std::getenv(name.c_str())) {
    had_value_ = true;
    previous_ = previous;
  }
  if (value) {
    SetEnvironment(name, value);
  } else {
    UnsetEnvironment(name);
  }
}

// Restores the earlier value, or removes the variable if it had none.
EnvironmentGuard::~EnvironmentGuard() {
  if (had_value_) {
    SetEnvironment(name_, previous_);
  } else {
    UnsetEnvironment(name_);
  }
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
  // A link is tried first; if the system refuses it, the file is copied, replacing any file
  // already at the target.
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

// Width and height are read from the header chunk at bytes 16 and 20, after the 8-byte signature
// and that chunk's length and type. Each chunk is 12 + length bytes long (length, type, data and
// check sum), and the data of every IDAT chunk is joined before inflating. The result holds
// 0xRRGGBB values, or is empty if inflating fails.
std::vector<uint32_t> DecodeReplayPng(const std::string& bytes, int* width, int* height) {
  auto be32 = [&bytes](size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  *width = static_cast<int>(be32(16));
  *height = static_cast<int>(be32(20));
  size_t at = 8;
  std::string packed;
  while (at + 8 <= bytes.size()) {
    const uint32_t length = be32(at);
    if (bytes.compare(at + 4, 4, "IDAT") == 0) packed += bytes.substr(at + 8, length);
    at += 12 + length;
  }
  // Each row is one filter byte followed by 3 bytes per pixel.
  const size_t row_bytes = static_cast<size_t>(*width) * 3 + 1;
  std::vector<uint8_t> raw(row_bytes * *height);
  uLongf raw_size = raw.size();
  if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(packed.data()),
                 packed.size()) != Z_OK) {
    return {};
  }
  std::vector<uint32_t> pixels;
  for (int y = 0; y < *height; ++y) {
    const uint8_t* row = &raw[row_bytes * y];
    uint8_t previous[3] = {0, 0, 0};
    for (int x = 0; x < *width; ++x) {
      uint8_t rgb[3];
      // The filter byte is not read. Each byte is added to the same colour byte of the pixel to
      // its left, starting from 0, which undoes PNG's Sub filter.
      for (int c = 0; c < 3; ++c) rgb[c] = previous[c] = uint8_t(row[1 + x * 3 + c] + previous[c]);
      pixels.push_back((uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2]);
    }
  }
  return pixels;
}
