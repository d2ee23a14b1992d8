// The replay tool's scripts: one event a line, T in virtual milliseconds since the start:
//   T down KEY | T up KEY        a key, or a controller button PAD_A ... PAD_DPRIGHT
//   T stick LEFTX|LEFTY VALUE    the left stick, -32768 to 32767
//   T click X Y                  a left click at game pixels, 0 to 799 and 0 to 599
//   T touchpad on|off            whether a page shows its touch pad (a phone's) from now on
//   T shot NAME | T view NAME    the game's surface, or the picture as the player sees it
//   T state NAME | T end
// Blank lines and lines starting with # are skipped.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

enum class ReplayAction {
  KeyDown,
  KeyUp,
  PadDown,
  PadUp,
  Stick,
  Click,
  TouchPad,
  Shot,
  View,
  State,
  End
};

struct ReplayEvent {
  uint64_t time_ms = 0;
  ReplayAction action = ReplayAction::End;
  int key = 0;     // virtual-key code for KeyDown and KeyUp
  int button = 0;  // platform::PadButton for PadDown and PadUp
  int axis = 0;    // platform::StickAxis for Stick
  int value = 0;   // the stick's position; for TouchPad 1 (on) or 0 (off)
  int x = 0;       // game pixels for Click
  int y = 0;
  std::string name;  // output name for Shot, View and State
  int line = 0;
};

// Reads a whole script. On a malformed line returns false with `error` naming the line.
// The events come back ordered by time, lines of the same time in their written order.
bool ReadReplayScript(std::istream& input, std::vector<ReplayEvent>& events, std::string& error);
// The virtual-key code of a key name such as RETURN or NUMPAD3, or 0.
int ReplayKeyCode(const std::string& name);
// The platform::PadButton of a name such as PAD_A or PAD_DPLEFT, or -1.
int ReplayPadButton(const std::string& name);
