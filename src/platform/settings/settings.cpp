/*
 * Turns MachineSettings into key=value text and back. FormatSettings writes the four keys, music
 * as on/off and fullscreen as 1/0. ParseSettings reads line by line into a copy and hands it back
 * only when every line is acceptable, checking values with the helpers here.
 */
#include "platform/settings/settings.h"

#include <charconv>
#include <sstream>

namespace platform {
namespace {

// Cuts spaces, tabs and carriage returns, so files with CRLF line ends parse too; a blank line
// gives "".
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Case-sensitive: the key's own words or 1/true/yes and 0/false/no. Anything else fails and leaves
// `out` as it was.
bool ParseSwitch(const std::string& value, const char* on, const char* off, bool& out) {
  if (value == on || value == "1" || value == "true" || value == "yes") {
    out = true;
  } else if (value == off || value == "0" || value == "false" || value == "no") {
    out = false;
  } else {
    return false;
  }
  return true;
}

// from_chars must use the whole value, so "800px" or "+800" fail, as does "150", which is below
// kLeastWindowSide.
bool ParseSide(const std::string& value, int& out) {
  int number = 0;
  const char* end = value.data() + value.size();
  const auto [at, error] = std::from_chars(value.data(), end, number);
  if (error != std::errc() || at != end || number < kLeastWindowSide || number > kMostWindowSide) {
    return false;
  }
  out = number;
  return true;
}

}  // namespace

std::string FormatSettings(const MachineSettings& settings) {
  std::ostringstream out;
  out << "# Corvellan's settings for this machine. The game writes this file itself.\n"
      << "music=" << (settings.music ? "on" : "off") << "\n"
      << "fullscreen=" << (settings.fullscreen ? 1 : 0) << "\n"
      << "window_width=" << settings.window_width << "\n"
      << "window_height=" << settings.window_height << "\n";
  return out.str();
}

bool ParseSettings(const std::string& text, MachineSettings& settings, std::string& why) {
  // Parsed into a copy so a bad line later on leaves the caller's settings untouched.
  MachineSettings read = settings;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    line = Trimmed(line);
    // Section headers are passed over without scoping anything: a known key counts under any
    // section.
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    const size_t equals = line.find('=');
    // Counts every line, skipped ones included, so the number matches the file.
    const std::string where = "line " + std::to_string(number);
    if (equals == std::string::npos) {
      why = where + " is not key=value";
      return false;
    }
    const std::string key = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
    bool ok = true;
    if (key == "music") {
      ok = ParseSwitch(value, "on", "off", read.music);
    } else if (key == "fullscreen") {
      ok = ParseSwitch(value, "on", "off", read.fullscreen);
    } else if (key == "window_width") {
      ok = ParseSide(value, read.window_width);
    } else if (key == "window_height") {
      ok = ParseSide(value, read.window_height);
    }
    // An unknown key keeps ok true and is passed over.
    if (!ok) {
      why = where + ": " + key + " cannot be '" + value + "'";
      return false;
    }
  }
  settings = read;
  return true;
}

}  // namespace platform
