// Shared set-up for tests: the headless backend, a fresh display and scratch folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"

// Selects the headless backend with a fresh virtual clock and keyboard.
platform::HeadlessBackend& FreshHeadless();
// Headless backend plus an 800 x 600 x 8 display with the game's palette and font.
platform::HeadlessBackend& FreshDisplay();
// A new empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& tag);
// The folder holding the generated game data.
std::string DataDir();

// Links `to` to the file `from`, or copies it where the system or the user cannot make links.
void LinkOrCopy(const std::string& from, const std::string& to);

// A new folder holding links (or copies) of every file of the generated game data, where a test can
// run the game and let it write its own files without touching the shared data folder.
std::string LinkedDataCopy(const std::string& tag);

// Decodes a PNG the replay tool wrote (8-bit RGB, one IDAT, the Sub filter on every row) into
// 0xRRGGBB pixels, row by row; empty when it cannot.
std::vector<uint32_t> DecodeReplayPng(const std::string& bytes, int* width, int* height);

// Folders of the game's own, fresh and empty and none under HOME: settings (also reached through
// XDG_CONFIG_HOME, which must stay empty beside it), data, saved games and pictures.
struct GameFolders {
  std::string settings;
  std::string xdg_config;
  std::string xdg_data;
  std::string saves;
  std::string pictures;
};
// Makes fresh game folders and points this process, and every game it runs in itself or starts
// as a program, at them. Every test program does this once as it starts, so no test reads or
// writes a player's settings, saved games or pictures; a test may call it again for a fresh set.
GameFolders UseOwnGameFolders();

// Sets an environment variable (or removes it) until the guard goes out of scope, then gives it
// back the value it had, or removes it again.
class EnvironmentGuard {
 public:
  EnvironmentGuard(const std::string& name, const char* value);
  ~EnvironmentGuard();
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  std::string name_;
  bool had_value_ = false;
  std::string previous_;
};

// Makes `folder` the working directory until the guard goes out of scope.
class WorkingDirectoryGuard {
 public:
  explicit WorkingDirectoryGuard(const std::string& folder);
  ~WorkingDirectoryGuard();
  WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
  WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

 private:
  std::string previous_;
};
