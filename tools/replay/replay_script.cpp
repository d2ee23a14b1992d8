#include "replay_script.h"

#include <algorithm>
#include <sstream>

#include "platform/platform.h"

namespace {

struct KeyName {
  const char* name;
  int vk;
};

constexpr KeyName kKeyNames[] = {
    {"RETURN", platform::VK_RETURN},
    {"SPACE", platform::VK_SPACE},
    {"ESCAPE", platform::VK_ESCAPE},
    {"LEFT", platform::VK_LEFT},
    {"RIGHT", platform::VK_RIGHT},
    {"UP", platform::VK_UP},
    {"DOWN", platform::VK_DOWN},
    {"F1", platform::VK_F1},
    {"F2", platform::VK_F2},
    {"F3", platform::VK_F3},
    {"F4", platform::VK_F4},
    {"F5", platform::VK_F5},
    {"F6", platform::VK_F6},
    {"F7", platform::VK_F7},
    {"F8", platform::VK_F8},
    {"F9", platform::VK_F9},
    {"F10", platform::VK_F10},
    {"NUMPAD0", platform::VK_NUMPAD0},
    {"NUMPAD1", platform::VK_NUMPAD1},
    {"NUMPAD2", platform::VK_NUMPAD2},
    {"NUMPAD3", platform::VK_NUMPAD3},
    {"NUMPAD4", platform::VK_NUMPAD4},
    {"M", platform::VK_M},
};

constexpr size_t kMaxLineLength = 4096;
constexpr size_t kMaxNameLength = 100;

// Output names become file names: letters, digits, '-' and '_' only, so no script can write
// outside its output folder.
bool IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

bool ParseTime(const std::string& word, uint64_t& time_ms) {
  if (word.empty() || word.size() > 15) return false;  // 15 digits: far beyond any run
  time_ms = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    time_ms = time_ms * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

bool ParseLine(const std::string& line, ReplayEvent& event, std::string& why) {
  std::istringstream words(line);
  std::string time_word;
  std::string verb;
  std::string argument;
  std::string extra;
  words >> time_word >> verb >> argument >> extra;
  if (!ParseTime(time_word, event.time_ms)) {
    why = "the time must be a whole number of milliseconds";
    return false;
  }
  if (!extra.empty()) {
    why = "too many words";
    return false;
  }
  if (verb == "end") {
    event.action = ReplayAction::End;
    if (!argument.empty()) why = "end takes nothing after it";
    return argument.empty();
  }
  if (verb == "down" || verb == "up") {
    event.action = verb == "down" ? ReplayAction::KeyDown : ReplayAction::KeyUp;
    event.key = ReplayKeyCode(argument);
    if (event.key == 0) why = "unknown key '" + argument + "'";
    return event.key != 0;
  }
  if (verb == "shot" || verb == "state") {
    event.action = verb == "shot" ? ReplayAction::Shot : ReplayAction::State;
    event.name = argument;
    if (!IsSafeName(argument)) why = "a name is 1 to 100 letters, digits, '-' or '_'";
    return IsSafeName(argument);
  }
  why = "unknown action '" + verb + "' (down, up, shot, state or end)";
  return false;
}

}  // namespace

int ReplayKeyCode(const std::string& name) {
  for (const KeyName& key : kKeyNames) {
    if (name == key.name) return key.vk;
  }
  return 0;
}

bool ReadReplayScript(std::istream& input, std::vector<ReplayEvent>& events, std::string& error) {
  events.clear();
  std::string line;
  int number = 0;
  while (std::getline(input, line)) {
    ++number;
    if (line.size() > kMaxLineLength) {
      error = "line " + std::to_string(number) + ": the line is too long";
      return false;
    }
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    ReplayEvent event;
    event.line = number;
    std::string why;
    if (!ParseLine(line, event, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    events.push_back(std::move(event));
  }
  std::stable_sort(events.begin(), events.end(), [](const ReplayEvent& a, const ReplayEvent& b) {
    return a.time_ms < b.time_ms;
  });
  return true;
}
