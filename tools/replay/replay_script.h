// The replay tool's scripts: one event a line, "T down KEY", "T up KEY", "T shot NAME",
// "T state NAME" or "T end", T in virtual milliseconds since the start. Blank lines and lines
// starting with # are skipped.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

enum class ReplayAction { KeyDown, KeyUp, Shot, State, End };

struct ReplayEvent {
  uint64_t time_ms = 0;
  ReplayAction action = ReplayAction::End;
  int key = 0;       // virtual-key code for KeyDown and KeyUp
  std::string name;  // output name for Shot and State
  int line = 0;
};

// Reads a whole script. On a malformed line returns false with `error` naming the line.
// The events come back ordered by time, lines of the same time in their written order.
bool ReadReplayScript(std::istream& input, std::vector<ReplayEvent>& events, std::string& error);
// The virtual-key code of a key name such as RETURN or NUMPAD3, or 0.
int ReplayKeyCode(const std::string& name);
