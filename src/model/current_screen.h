// Which part of the game has the keyboard: read by the replay tool's state dumps.
#pragma once

enum class ScreenId { Intro, Town, Hoe, Upgrade, Fight, Crack, Buy, Question };

extern ScreenId current_screen;
const char* ScreenName(ScreenId id);

// Sets current_screen for the lifetime of a screen and puts the town back when it ends.
struct ScreenScope {
  explicit ScreenScope(ScreenId id) { current_screen = id; }
  ~ScreenScope() { current_screen = ScreenId::Town; }
  ScreenScope(const ScreenScope&) = delete;
  ScreenScope& operator=(const ScreenScope&) = delete;
};
