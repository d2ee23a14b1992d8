// What the game remembers about the machine it runs on between runs: whether the music is
// switched on, and whether the window fills the screen or how big it is when it does not.
// Nothing of the game itself is kept. The record is written as a few key=value lines.
#pragma once

#include <string>

namespace platform {

struct MachineSettings {
  bool music = true;
  bool fullscreen = true;
  int window_width = 800;
  int window_height = 600;
};

// The smallest and largest window sides kept.
inline constexpr int kLeastWindowSide = 200;
inline constexpr int kMostWindowSide = 16384;

std::string FormatSettings(const MachineSettings& settings);
// Reads the lines of FormatSettings. Blank lines, comments (# or ;), [sections] and keys it does
// not know are passed over; a line that is not key=value, or a value out of range, makes the
// whole text count as damaged: false, with the reason in `why`, and `settings` untouched.
bool ParseSettings(const std::string& text, MachineSettings& settings, std::string& why);

}  // namespace platform
