// Shared set-up for tests: the headless backend, a fresh display and scratch folders.
#pragma once

#include <string>

#include "platform/headless.h"

// Selects the headless backend with a fresh virtual clock and keyboard.
platform::HeadlessBackend& FreshHeadless();
// Headless backend plus an 800 x 600 x 8 display with the game's palette and font.
platform::HeadlessBackend& FreshDisplay();
// A new empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& tag);
// The folder holding the generated game data.
std::string DataDir();
