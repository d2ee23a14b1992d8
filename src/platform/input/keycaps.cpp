/*
 * Reads the key cap list line by line into KeyCap records and rejects the whole list at the first
 * bad line. ParseLine splits one line into six words and checks the key name, the digits and the
 * picture bounds. ParseKeycaps skips blank and '#' lines and limits the count. GameKeycaps parses
 * keycaps.txt once, on its first call, unless tests have put their own list in place, which is
 * returned instead.
 */
#include "platform/input/keycaps.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/input/key_names.h"

namespace platform {
namespace {

constexpr int32_t kPictureWidth = 800;
constexpr int32_t kPictureHeight = 600;
constexpr size_t kMaxLineLength = 1024;
constexpr size_t kMaxCaps = 10000;

bool ParseNumber(const std::string& word, int32_t& value) {
  // At most six digits keeps value at or below 999999, so value * 10 never overflows int32_t. No
  // sign is accepted, so a coordinate is never negative.
  if (word.empty() || word.size() > 6) return false;
  value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool ParseLine(const std::string& line, KeyCap& cap, std::string& why) {
  KeyArea& area = cap.area;
  std::istringstream words(line);
  std::string key, x, y, w, h, extra;
  // A seventh word lands in extra and flags trailing words. When a line is short, the words after
  // the last one read stay empty, so an empty h means fewer than six words.
  words >> cap.picture >> key >> x >> y >> w >> h >> extra;
  if (h.empty()) {
    why = "expected PICTURE KEY X Y W H";
    return false;
  }
  if (!extra.empty()) {
    why = "too many words";
    return false;
  }
  area.vk = KeyNamed(key);
  if (area.vk == 0) {
    why = "unknown key '" + key + "'";
    return false;
  }
  if (!ParseNumber(x, area.x) || !ParseNumber(y, area.y) || !ParseNumber(w, area.w) ||
      !ParseNumber(h, area.h)) {
    why = "X Y W H must be whole numbers";
    return false;
  }
  // The numbers are at most 999999, so the sums cannot overflow. For example, x 790 with w 20 ends
  // at 810 and is refused, while x 780 with w 20 ends exactly at the edge and is kept.
  if (area.w == 0 || area.h == 0 || area.x + area.w > kPictureWidth ||
      area.y + area.h > kPictureHeight) {
    why = "the cap is empty or reaches outside the 800 x 600 picture";
    return false;
  }
  return true;
}

const std::vector<KeyCap>* test_caps = nullptr;

}  // namespace

bool ParseKeycaps(std::istream& input, std::vector<KeyCap>& caps, std::string& error) {
  caps.clear();
  std::string line;
  int number = 0;
  while (std::getline(input, line)) {
    ++number;
    std::string why;
    KeyCap cap;
    // '\r' counts as blank, so a Windows line end on a blank or comment line still skips it. The
    // length test comes first, so an overlong comment line fails too.
    const size_t first = line.find_first_not_of(" \t\r");
    if (line.size() > kMaxLineLength) {
      why = "the line is too long";
    } else if (first == std::string::npos || line[first] == '#') {
      continue;
    } else if (caps.size() >= kMaxCaps) {
      why = "more caps than any picture set has";
    } else if (ParseLine(line, cap, why)) {
      caps.push_back(std::move(cap));
      continue;
    }
    error = "line " + std::to_string(number) + ": " + why;
    caps.clear();
    return false;
  }
  if (input.bad()) {
    error = "cannot be read to the end";
    caps.clear();
    return false;
  }
  return true;
}

const std::vector<KeyCap>& GameKeycaps() {
  if (test_caps) return *test_caps;
  static const std::vector<KeyCap> caps = [] {
    std::vector<KeyCap> read;
    std::ifstream file("keycaps.txt", std::ios::binary);
    std::string error = "is missing or cannot be opened";
    if (!file || !ParseKeycaps(file, read, error)) {
      std::fprintf(stderr,
                   "corvellan: keycaps.txt %s; the pictures' key caps cannot be clicked, the "
                   "keyboard plays as ever\n",
                   error.c_str());
    }
    return read;
  }();
  return caps;
}

void UseKeycapsForTests(const std::vector<KeyCap>* caps) {
  test_caps = caps;
}

bool SamePictureName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace platform
