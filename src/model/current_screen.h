// Which part of the game has the keyboard: read by the replay tool's state dumps.
#pragma once

#include <cstdint>

enum class ScreenId { Intro, Town, Hoe, Upgrade, Fight, Crack, Buy, Question };

extern ScreenId current_screen;
// The hoe number (1 to 10) whose screen is open, 0 while no hoe screen is.
extern int32_t current_hoe;
const char* ScreenName(ScreenId id);

// Sets current_screen for the lifetime of a screen and puts the town back when it ends.
struct ScreenScope {
  explicit ScreenScope(ScreenId id) { current_screen = id; }
  ~ScreenScope() { current_screen = ScreenId::Town; }
  ScreenScope(const ScreenScope&) = delete;
  ScreenScope& operator=(const ScreenScope&) = delete;
};
