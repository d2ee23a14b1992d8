/*
 * Turns a replay script into a list of ReplayEvent values. ReadReplayScript goes through the input
 * line by line, skips blank and # lines, and hands every other line to ParseLine. ParseLine splits
 * the line into at most five words, checks the time first, then the word count for the verb, then
 * fills in the event's fields. Key names go through the platform's key table and controller button
 * names through this file's own table. The first bad line stops the reading with a message naming
 * that line; otherwise the events are sorted by time.
 */
#include "replay_script.h"

#include <algorithm>
#include <sstream>

#include "platform/input/input_map.h"
#include "platform/input/key_names.h"
#include "platform/platform.h"

namespace {

struct PadName {
  const char* name;
  platform::PadButton button;
};

// Exactly these twelve names are known as controller buttons. ParseLine tries them before key
// names, so a PAD_ name never reaches the key lookup.
constexpr PadName kPadNames[] = {
    {"PAD_A", platform::PadButton::A},
    {"PAD_B", platform::PadButton::B},
    {"PAD_X", platform::PadButton::X},
    {"PAD_Y", platform::PadButton::Y},
    {"PAD_BACK", platform::PadButton::Back},
    {"PAD_START", platform::PadButton::Start},
    {"PAD_LEFTSHOULDER", platform::PadButton::LeftShoulder},
    {"PAD_RIGHTSHOULDER", platform::PadButton::RightShoulder},
    {"PAD_DPUP", platform::PadButton::DpadUp},
    {"PAD_DPDOWN", platform::PadButton::DpadDown},
    {"PAD_DPLEFT", platform::PadButton::DpadLeft},
    {"PAD_DPRIGHT", platform::PadButton::DpadRight},
};

// A longer line is refused whole, before any parsing.
constexpr size_t kMaxLineLength = 4096;
constexpr size_t kMaxNameLength = 100;

// Output names become file names: letters, digits, '-' and '_' only, so no script can write
// outside its output folder.
bool IsSafeName(const std::string& name) {
  // For example "../x" is refused for its '.' and '/', and an empty name is refused before the
  // character test.
  if (name.empty() || name.size() > kMaxNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

bool ParseTime(const std::string& word, uint64_t& time_ms) {
  // Digits only, no sign. At most 15 digits keeps the value under 10^15, far below the uint64_t
  // limit, so the loop cannot overflow.
  if (word.empty() || word.size() > 15) return false;  // 15 digits: far beyond any run
  time_ms = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    time_ms = time_ms * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

// A whole number from `low` to `high`, with an optional minus sign.
bool ParseInt(const std::string& word, int low, int high, int& value) {
  // With at most 7 characters the magnitude stays under 10,000,000, well inside long long, before
  // the range test. A lone "-" is refused. For example "-32768" builds 32768, is negated to -32768
  // and passes the stick's range.
  if (word.empty() || word.size() > 7) return false;
  size_t i = word[0] == '-' ? 1 : 0;
  if (i == word.size()) return false;
  long long number = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    number = number * 10 + (word[i] - '0');
  }
  if (word[0] == '-') number = -number;
  if (number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

bool ParseLine(const std::string& line, ReplayEvent& event, std::string& why) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  // At most five words are read, and the vector is then padded with empty strings so that words[0]
  // to words[4] can be read without a size check. A missing word shows up as an empty string.
  for (std::string word; words.size() < 5 && stream >> word;) words.push_back(word);
  words.resize(5);
  const std::string& verb = words[1];
  const std::string& argument = words[2];
  // The time is checked before the verb, so a line whose first word is not a number reports the
  // time even when its verb is unknown.
  if (!ParseTime(words[0], event.time_ms)) {
    why = "the time must be a whole number of milliseconds";
    return false;
  }
  // How many words the verb takes, counting the time: end 2, click and stick 4, all others 3. An
  // unknown verb counts as 3 here and is refused at the end. Any non-empty word beyond that count,
  // up to the fifth, is refused; a sixth word is never read, but the fifth would then be
  // non-empty, so it is refused too.
  const size_t wanted = verb == "end" ? 2 : verb == "click" || verb == "stick" ? 4 : 3;
  for (size_t k = wanted; k < words.size(); ++k) {
    if (!words[k].empty()) {
      why = "too many words";
      return false;
    }
  }
  if (verb == "end") {
    event.action = ReplayAction::End;
    return true;
  }
  // A controller button name wins; otherwise the word is taken as a key name, and a key code of 0
  // means the name is unknown.
  if (verb == "down" || verb == "up") {
    const int button = ReplayPadButton(argument);
    if (button >= 0) {
      event.action = verb == "down" ? ReplayAction::PadDown : ReplayAction::PadUp;
      event.button = button;
      return true;
    }
    event.action = verb == "down" ? ReplayAction::KeyDown : ReplayAction::KeyUp;
    event.key = ReplayKeyCode(argument);
    if (event.key == 0) why = "unknown key or button '" + argument + "'";
    return event.key != 0;
  }
  if (verb == "stick") {
    event.action = ReplayAction::Stick;
    if (argument != "LEFTX" && argument != "LEFTY") {
      why = "the stick's axis is LEFTX or LEFTY";
      return false;
    }
    event.axis = static_cast<int>(argument == "LEFTX" ? platform::StickAxis::LeftX
                                                      : platform::StickAxis::LeftY);
    if (!ParseInt(words[3], -32768, 32767, event.value)) {
      why = "the stick's value is a whole number from -32768 to 32767";
      return false;
    }
    return true;
  }
  if (verb == "click") {
    event.action = ReplayAction::Click;
    // Both coordinates must be in range; the click area is 800 by 600 game pixels.
    if (!ParseInt(argument, 0, 799, event.x) || !ParseInt(words[3], 0, 599, event.y)) {
      why = "a click is at X 0 to 799 and Y 0 to 599";
      return false;
    }
    return true;
  }
  if (verb == "touchpad") {
    event.action = ReplayAction::TouchPad;
    // The value is set before the word is checked; a word other than on or off still makes the
    // line fail.
    event.value = argument == "on" ? 1 : 0;
    if (argument != "on" && argument != "off") why = "the touch pad is on or off";
    return argument == "on" || argument == "off";
  }
  if (verb == "shot" || verb == "state" || verb == "view") {
    event.action = verb == "shot"   ? ReplayAction::Shot
                   : verb == "view" ? ReplayAction::View
                                    : ReplayAction::State;
    event.name = argument;
    // The name is stored before the check, but a refused name fails the line and so the whole
    // script.
    if (!IsSafeName(argument)) why = "a name is 1 to 100 letters, digits, '-' or '_'";
    return IsSafeName(argument);
  }
  why =
      "unknown action '" + verb + "' (down, up, stick, click, touchpad, shot, view, state or end)";
  return false;
}

}  // namespace

int ReplayKeyCode(const std::string& name) {
  return platform::KeyNamed(name);
}

int ReplayPadButton(const std::string& name) {
  for (const PadName& pad : kPadNames) {
    if (name == pad.name) return static_cast<int>(pad.button);
  }
  return -1;
}

// On failure the events read so far stay in the vector, in written order and not sorted.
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
    // Spaces, tabs and a carriage return before the first character are skipped, so an indented #
    // also marks a comment and a blank line ending in \r counts as blank.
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
  // A stable sort keeps events of the same time in their written order; for example a "100 down
  // RETURN" line before a "100 shot a" line still presses the key before the picture is taken.
  std::stable_sort(events.begin(), events.end(), [](const ReplayEvent& a, const ReplayEvent& b) {
    return a.time_ms < b.time_ms;
  });
  return true;
}
