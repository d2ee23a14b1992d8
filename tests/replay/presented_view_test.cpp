// The picture the window presents says what the game's own pixels cannot, while the game's
// screenshot stays the game's own: the fight's wait goes on visibly, the shops say what the
// player holds and dim the fights he cannot pay for, and the upgrade screen keeps the hoe picked
// marked. The replay tool's `shot` writes the game's surface, its `view` what the window shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/replay_tool.h"
#include "support/test_support.h"

namespace {

// The gallery's walk with the keyboard: the intro, down into Lorissa's place and out, round to
// the fight door and in, the hobo fought, then round to the upgrade shop, where F1 picks her.
const char* kScript =
    "100 down RETURN\n150 up RETURN\n200 down SPACE\n250 up SPACE\n300 down RETURN\n"
    "350 up RETURN\n400 down SPACE\n450 up SPACE\n500 down RETURN\n550 up RETURN\n"
    "1000 down DOWN\n1700 up DOWN\n1900 down SPACE\n2000 up SPACE\n"
    "2100 down LEFT\n2700 up LEFT\n2800 down DOWN\n4200 up DOWN\n4300 down RIGHT\n4800 up RIGHT\n"
    "4900 down UP\n5400 up UP\n"
    "5500 shot fight\n5500 view fight_view\n5500 state fight\n"
    "5600 down F1\n5660 up F1\n"
    "6600 shot wait1\n6600 view wait1_view\n8600 shot wait3\n8600 view wait3_view\n"
    "11300 down LEFT\n12700 up LEFT\n12800 down UP\n13000 up UP\n13200 down SPACE\n13300 up SPACE\n"
    "13400 down RIGHT\n13720 up RIGHT\n13800 down UP\n14920 up UP\n15300 down LEFT\n"
    "15620 up LEFT\n15700 down UP\n15900 up UP\n"
    "16000 shot upgrade\n16000 view upgrade_view\n16000 state upgrade\n"
    "16050 down F1\n16100 up F1\n16200 shot picked\n16200 view picked_view\n"
    "16300 end\n";

struct Picture {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  uint32_t at(int x, int y) const { return pixels[size_t(y) * 800 + size_t(x)] & 0xFFFFFF; }
};

struct Area {
  int x, y, w, h;
};

// The key cap a picture draws for a key, from the game's key caps file.
Area CapOf(const std::string& picture, const std::string& key) {
  std::ifstream in("keycaps.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string file, name;
    Area a{};
    if (words >> file >> name >> a.x >> a.y >> a.w >> a.h && file == picture && name == key) {
      return a;
    }
  }
  ADD_FAILURE() << "no cap for " << key << " on " << picture;
  return {0, 0, 1, 1};
}

// Pixels of `area` that differ between two pictures, and by how much brighter `a` is in sum.
struct Difference {
  int pixels = 0;
  long brighter = 0;
};
Difference Compare(const Picture& a, const Picture& b, Area area) {
  Difference d;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const uint32_t p = a.at(x, y), q = b.at(x, y);
      d.pixels += p != q;
      for (int shift : {0, 8, 16}) d.brighter += long(p >> shift & 0xFF) - long(q >> shift & 0xFF);
    }
  return d;
}

class PresentedView : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = new std::string(MakeTempDir("presented-view"));
    ASSERT_EQ(RunReplay(kScript, *out_), 0);
  }
  static void TearDownTestSuite() { delete out_; }

  static Picture Read(const std::string& name) {
    Picture p;
    p.pixels = DecodeReplayPng(ReadWholeFile(*out_ + "/" + name + ".png"), &p.width, &p.height);
    EXPECT_EQ(p.width, 800) << name;
    EXPECT_EQ(p.height, 600) << name;
    if (p.pixels.size() != 800u * 600u) p.pixels.assign(800u * 600u, 0);
    return p;
  }

  static std::string* out_;
};
std::string* PresentedView::out_ = nullptr;

constexpr Area kMoneyCorner{600, 8, 192, 32};  // "You have $N", top right

TEST_F(PresentedView, TheFightsWaitGoesOnInTheViewWhileTheScreenshotStaysTheBanner) {
  const Picture wait1 = Read("wait1"), wait3 = Read("wait3");
  const Picture view1 = Read("wait1_view"), view3 = Read("wait3_view");
  const Area whole{0, 0, 800, 600};
  EXPECT_EQ(Compare(wait1, wait3, whole).pixels, 0) << "the game's banner does not move";
  int lit = 0;
  for (uint32_t pixel : wait1.pixels) lit += (pixel & 0xFFFFFF) != 0;
  EXPECT_GT(lit, 0) << "the banner's words";
  EXPECT_LT(lit, 800 * 600 / 100) << "the banner is a black screen with small words";
  // In the view, the bar under the words has filled further at 3 s than at 1 s.
  const Area bar{200, 330, 400, 50};
  EXPECT_GT(Compare(view1, wait1, bar).pixels, 0);
  EXPECT_GT(Compare(view3, view1, bar).brighter, 0) << "more of the bar is lit at 3 s";
  // Its words, large: far more of the view is lit than the banner's small letters.
  int view_lit = 0;
  for (int y = 200; y < 330; ++y)
    for (int x = 0; x < 800; ++x) view_lit += view1.at(x, y) != 0;
  EXPECT_GT(view_lit, 4 * lit);
}

TEST_F(PresentedView, TheFightScreenSaysWhatHeHoldsAndDimsTheFightsHeCannotPayFor) {
  ASSERT_EQ(JsonNumber(ReadWholeFile(*out_ + "/fight.json"), "money"), 3000);
  const Picture shot = Read("fight"), view = Read("fight_view");
  EXPECT_GT(Compare(view, shot, kMoneyCorner).pixels, 500) << "You have $3,000";
  // The hobo needs $100 and the bouncer $1,000: as they are. Rudd needs $5,000, Tull $10,000.
  for (const char* key : {"F1", "F2"}) {
    EXPECT_EQ(Compare(view, shot, CapOf("FightThugs.BMP", key)).pixels, 0) << key;
  }
  for (const char* key : {"F3", "F4"}) {
    const Area cap = CapOf("FightThugs.BMP", key);
    EXPECT_LT(Compare(view, shot, cap).brighter, -long(cap.w) * cap.h * 30) << key << " dimmed";
  }
}

TEST_F(PresentedView, TheUpgradeScreenKeepsThePickedHoesKeyMarked) {
  ASSERT_EQ(JsonString(ReadWholeFile(*out_ + "/upgrade.json"), "screen"), "upgrade");
  const Area f1 = CapOf("UpgradeHoes2.BMP", "F1");
  const Area around{f1.x - 4, f1.y - 4, f1.w + 8, f1.h + 8};
  // Before a pick, and on the keyboard, the view's caps are the picture's own.
  EXPECT_EQ(Compare(Read("upgrade_view"), Read("upgrade"), around).pixels, 0);
  // F1 let go, her lines shown: its cap stays marked while the upgrade is chosen.
  EXPECT_GT(Compare(Read("picked_view"), Read("picked"), around).pixels, 2 * (f1.w + f1.h));
  const Area f2 = CapOf("UpgradeHoes2.BMP", "F2");
  EXPECT_EQ(Compare(Read("picked_view"), Read("picked"), {f2.x + 4, f2.y, f2.w - 8, f2.h}).pixels,
            0);
}

// The gallery's walk with a controller: every line the game writes that names a key (the hoe's
// "Press ENTER to go out, SPACE to quit", the crack market's "Press Enter" and "Press Space", the
// upgrade panel's "Press Numpad 0 ...") gets the pad's buttons at its left in the view.
TEST(PresentedViewPad, EveryWrittenLineThatNamesAKeyGetsItsButtonsOnAPad) {
  const std::string out = MakeTempDir("presented-view-pad");
  ASSERT_EQ(RunReplay("50 down PAD_X\n60 up PAD_X\n"
                      "100 down PAD_A\n150 up PAD_A\n200 down PAD_B\n250 up PAD_B\n"
                      "300 down PAD_A\n350 up PAD_A\n400 down PAD_B\n450 up PAD_B\n"
                      "500 down PAD_A\n550 up PAD_A\n"
                      "1000 down PAD_DPDOWN\n1700 up PAD_DPDOWN\n"
                      "1800 shot hoe\n1800 view hoe_view\n1800 state hoe\n"
                      "1900 down PAD_B\n2000 up PAD_B\n"
                      "2100 down PAD_DPLEFT\n2700 up PAD_DPLEFT\n2800 down PAD_DPDOWN\n"
                      "4200 up PAD_DPDOWN\n4300 down PAD_DPRIGHT\n4800 up PAD_DPRIGHT\n"
                      "4900 down PAD_DPUP\n5400 up PAD_DPUP\n5600 down PAD_B\n5660 up PAD_B\n"
                      "11300 down PAD_DPLEFT\n12700 up PAD_DPLEFT\n12800 down PAD_DPUP\n"
                      "13000 up PAD_DPUP\n"
                      "13100 shot crack\n13100 view crack_view\n13100 state crack\n"
                      "13200 down PAD_B\n13300 up PAD_B\n"
                      "13400 down PAD_DPRIGHT\n13720 up PAD_DPRIGHT\n13800 down PAD_DPUP\n"
                      "14920 up PAD_DPUP\n15300 down PAD_DPLEFT\n15620 up PAD_DPLEFT\n"
                      "15700 down PAD_DPUP\n15900 up PAD_DPUP\n16020 down PAD_A\n16040 up PAD_A\n"
                      "16100 shot upgrade\n16100 view upgrade_view\n16100 state upgrade\n"
                      "16200 end\n",
                      out),
            0);
  struct Line {
    const char* screen;
    int x, y;
  };
  const Line lines[] = {{"hoe", 100, 580},     {"crack", 345, 550},   {"crack", 360, 575},
                        {"upgrade", 300, 500}, {"upgrade", 300, 520}, {"upgrade", 300, 540},
                        {"upgrade", 300, 580}};
  for (const Line& line : lines) {
    const std::string name = line.screen;
    ASSERT_EQ(JsonString(ReadWholeFile(out + "/" + name + ".json"), "screen"), name);
    Picture shot, view;
    shot.pixels =
        DecodeReplayPng(ReadWholeFile(out + "/" + name + ".png"), &shot.width, &shot.height);
    view.pixels =
        DecodeReplayPng(ReadWholeFile(out + "/" + name + "_view.png"), &view.width, &view.height);
    ASSERT_EQ(shot.pixels.size(), 800u * 600u);
    ASSERT_EQ(view.pixels.size(), 800u * 600u);
    EXPECT_GT(Compare(view, shot, {line.x - 20, line.y - 2, 18, 18}).pixels, 60)
        << "no button beside the line at (" << line.x << ", " << line.y << ") on " << name;
  }
}

}  // namespace
