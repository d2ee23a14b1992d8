// keycaps.txt, the list of the key caps drawn on the pictures, against the pictures themselves:
// every line frames a cap as drawn, every cap drawn has its line, and every key a screen reads
// can be clicked on its picture.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../tools/gen/palette.h"
#include "engine/bitmap_file.h"
#include "replay_script.h"

namespace {

struct CapLine {
  std::string key;
  int x, y, w, h;
  bool operator<(const CapLine& o) const {
    return std::tie(x, y, w, h, key) < std::tie(o.x, o.y, o.w, o.h, o.key);
  }
};

using CapsByPicture = std::map<std::string, std::vector<CapLine>>;

bool ReadKeyCaps(CapsByPicture& caps, std::string& error) {
  std::ifstream in("keycaps.txt", std::ios::binary);
  if (!in) {
    error = "no keycaps.txt";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream fields(line);
    std::string picture, rest;
    CapLine cap{};
    if (!(fields >> picture >> cap.key >> cap.x >> cap.y >> cap.w >> cap.h) || (fields >> rest) ||
        ReplayKeyCode(cap.key) == 0 || cap.w <= 2 || cap.h <= 2) {
      error = "line " + std::to_string(number) + ": " + line;
      return false;
    }
    caps[picture].push_back(cap);
  }
  return true;
}

// The full-screen pictures, each with the keys its screen reads.
const std::map<std::string, std::set<std::string>>& ScreenKeys() {
  static const std::map<std::string, std::set<std::string>> keys = [] {
    std::map<std::string, std::set<std::string>> k = {
        {"INTRO1.BMP", {"RETURN"}},
        {"controls2.BMP", {"SPACE"}},
        {"controls2pad.BMP", {"SPACE"}},
        {"controls2touch.BMP", {"SPACE"}},
        {"instructions.BMP", {"RETURN"}},
        {"pointers.BMP", {"SPACE"}},
        {"pimpcrown.BMP", {"RETURN"}},
        {"FightThugs.BMP", {"F1", "F2", "F3", "F4", "SPACE"}},
        {"UpgradeHoes2.BMP",
         {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "NUMPAD0", "NUMPAD1",
          "NUMPAD2", "NUMPAD3", "NUMPAD4", "SPACE"}},
        {"buypimpcrown.BMP", {"RETURN", "SPACE"}},
        {"gameover2.BMP", {"SPACE"}},
        // The crack market's keys are named by the panel the game writes, not by its picture.
        {"SellCrack2.BMP", {}},
    };
    for (int n = 1; n <= 9; ++n) k["Hoe" + std::to_string(n) + ".BMP"] = {"RETURN", "SPACE"};
    return k;
  }();
  return keys;
}

struct Picture {
  BitmapFile file;
  PictureView view;
  uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= view.width || y >= view.height) return 0;
    return view.pixels[size_t(y) * view.width + x];
  }
};

// How a cap is drawn: a dark frame around a lighter face whose top row is a shade darker.
const uint8_t FRAME = gen::kGray.at(2), FACE_EDGE = gen::kGray.at(10), FACE = gen::kGray.at(13);

bool CapCornerAt(const Picture& p, int x, int y) {
  return p.At(x, y) == FRAME && p.At(x + 1, y) == FRAME && p.At(x, y + 1) == FRAME &&
         p.At(x + 1, y + 1) == FACE_EDGE && p.At(x + 2, y + 2) == FACE_EDGE &&
         p.At(x + 3, y + 2) == FACE;
}

class KeyCaps : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ReadKeyCaps(caps, error)) << error;
  }
  CapsByPicture caps;
};

TEST_F(KeyCaps, EveryLineFramesACapAndEveryCapHasItsLine) {
  size_t listed = 0;
  for (const auto& [file, keys] : ScreenKeys()) {
    SCOPED_TRACE(file);
    Picture p;
    ASSERT_EQ(LoadBitmapFile(p.file, file.c_str()), 1);
    p.view = ViewPicture(p.file);
    ASSERT_EQ(p.view.bytes_per_pixel, 1);
    const std::vector<CapLine>& lines = caps[file];
    std::set<std::pair<int, int>> corners;
    for (const CapLine& cap : lines) {
      SCOPED_TRACE(cap.key + " at " + std::to_string(cap.x) + "," + std::to_string(cap.y));
      // The frame runs all round the box, the face fills it.
      int frame = 0;
      for (int x = cap.x; x < cap.x + cap.w; ++x)
        frame += (p.At(x, cap.y) == FRAME) + (p.At(x, cap.y + cap.h - 1) == FRAME);
      for (int y = cap.y + 1; y < cap.y + cap.h - 1; ++y)
        frame += (p.At(cap.x, y) == FRAME) + (p.At(cap.x + cap.w - 1, y) == FRAME);
      EXPECT_EQ(frame, 2 * cap.w + 2 * (cap.h - 2));
      EXPECT_TRUE(CapCornerAt(p, cap.x, cap.y));
      EXPECT_EQ(p.At(cap.x + cap.w / 2, cap.y + 1), FACE_EDGE);
      corners.insert({cap.x, cap.y});
    }
    // Every cap drawn on the picture is one of the lines.
    for (int y = 0; y < p.view.height; ++y)
      for (int x = 0; x < p.view.width; ++x)
        if (CapCornerAt(p, x, y)) {
          EXPECT_TRUE(corners.count({x, y})) << "cap at " << x << "," << y;
        }
    listed += lines.size();
  }
  // No line names a picture that is not shown full-screen.
  size_t all = 0;
  for (const auto& [file, lines] : caps) all += lines.size();
  EXPECT_EQ(listed, all);
}

TEST_F(KeyCaps, EveryKeyAScreenReadsCanBeClickedOnItsPicture) {
  for (const auto& [file, keys] : ScreenKeys()) {
    std::set<std::string> shown;
    for (const CapLine& cap : caps[file]) shown.insert(cap.key);
    for (const std::string& key : keys) EXPECT_TRUE(shown.count(key)) << file << " " << key;
  }
  // Caps on one picture do not overlap, so a click presses one key.
  for (const auto& [file, lines] : caps)
    for (size_t i = 0; i < lines.size(); ++i)
      for (size_t j = i + 1; j < lines.size(); ++j) {
        const CapLine &a = lines[i], &b = lines[j];
        const bool overlap =
            a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        EXPECT_FALSE(overlap) << file << ": " << a.key << " and " << b.key;
      }
}

}  // namespace
