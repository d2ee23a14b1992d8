// A hoe's number sign stays readable while she stands on her place: the real game, played by
// the replay tool, shows every pixel of the sign on Lorissa's screen (the player just above her,
// or just left of her) and right after a new hoe is bought (she appears on her place).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tools/gen/picture_set.h"
#include "engine/bitmap_file.h"
#include "support/replay_tool.h"
#include "support/test_support.h"

namespace {

// Down from the start into Lorissa's place, her screen; she goes out; Up back into the door of
// BUY HOES, where Enter buys Tamberly, hoe 2, who then stands on her place in view.
const char* kScript =
    "1200 down DOWN\n1800 up DOWN\n"
    "1900 shot hoe_screen\n1900 state hoe_screen\n"
    "2000 down RETURN\n2050 up RETURN\n"
    "2200 down UP\n2800 up UP\n"
    "2900 down RETURN\n2950 up RETURN\n"
    "3100 shot bought\n3100 state bought\n";

// Left along the sidewalk, down the lane beside hers to the fight building, a little up, then
// right along her row straight into her place.
const char* kFromTheLeft =
    "1200 down LEFT\n1520 up LEFT\n1600 down DOWN\n2400 up DOWN\n2500 down UP\n2560 up UP\n"
    "2700 down RIGHT\n3000 up RIGHT\n"
    "3100 shot from_left\n3100 state from_left\n";

struct Shot {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  long town_x = 0, town_y = 0;
  std::string screen;
};

Shot ReadShot(const std::string& folder, const std::string& name) {
  Shot s;
  s.pixels = DecodeReplayPng(ReadWholeFile(folder + "/" + name + ".png"), &s.width, &s.height);
  const std::string state = ReadWholeFile(folder + "/" + name + ".json");
  s.town_x = JsonNumber(state, "town_x");
  s.town_y = JsonNumber(state, "town_y");
  const size_t at = state.find("\"screen\": \"");
  if (at != std::string::npos) s.screen = state.substr(at + 11, state.find('"', at + 11) - at - 11);
  return s;
}

class HoeSigns : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LoadBitmapFile(town, "TOWN18BIT.BMP"), 1);
    view = ViewPicture(town);
    ASSERT_EQ(view.bytes_per_pixel, 1);
  }

  // The sign's pixels not shown as the town picture has them: each picture pixel (the frame
  // inside the sheet's one-pixel border) is looked up at the middle of the block it is stretched
  // into on screen.
  int CoveredSignPixels(const Shot& shot, int number, int picture_lag_x, int picture_lag_y) {
    const gen::Box sign = gen::HoeSignBox(number);
    EXPECT_GT(sign.width(), 0);
    int covered = 0;
    for (int y = sign.y0; y < sign.y1; ++y)
      for (int x = sign.x0; x < sign.x1; ++x) {
        const int sx = int(shot.town_x + picture_lag_x + (x + 0.5) * 1472 / (view.width - 2));
        const int sy = int(shot.town_y + picture_lag_y + (y + 0.5) * 1152 / (view.height - 2));
        EXPECT_TRUE(sx >= 0 && sy >= 0 && sx < 800 && sy < 465) << "sign " << number << " off view";
        const PaletteEntry& p = town.palette[view.pixels[size_t(y + 1) * view.width + x + 1]];
        const uint32_t expected = uint32_t(p.peRed) << 16 | uint32_t(p.peGreen) << 8 | p.peBlue;
        covered += shot.pixels[size_t(sy) * 800 + sx] != expected;
      }
    return covered;
  }

  BitmapFile town;
  PictureView view;
};

// Runs the intro and then `script_text` through the replay tool; returns its output folder.
std::string Play(const std::string& name, const char* script_text) {
  const std::string out = MakeTempDir(name);
  EXPECT_EQ(RunReplay(IntroReplay() + script_text, out), 0);
  return out;
}

// A frame draws the town picture before it takes its step, so a step that runs into her place
// shows the picture where it stood a step (10 pixels) back along the walk.
TEST_F(HoeSigns, HerNumberShowsBesideHerOnHerScreenAndWhenSheIsNew) {
  const std::string out = Play("hoe-signs", kScript);
  const Shot screen = ReadShot(out, "hoe_screen"), bought = ReadShot(out, "bought");
  ASSERT_EQ(screen.width, 800);
  ASSERT_EQ(bought.width, 800);
  ASSERT_EQ(screen.screen, "hoe");
  ASSERT_EQ(JsonNumber(ReadWholeFile(out + "/bought.json"), "hoe_count"), 2);
  EXPECT_EQ(CoveredSignPixels(screen, 1, 0, 10), 0) << "Lorissa's 1, walked into from above";
  EXPECT_EQ(CoveredSignPixels(bought, 2, 0, 0), 0) << "Tamberly's 2 when she is new";
}

TEST_F(HoeSigns, HerNumberShowsWhenSheIsWalkedIntoFromTheLeft) {
  const std::string out = Play("hoe-signs-left", kFromTheLeft);
  const Shot screen = ReadShot(out, "from_left");
  ASSERT_EQ(screen.width, 800);
  ASSERT_EQ(screen.screen, "hoe");
  EXPECT_EQ(CoveredSignPixels(screen, 1, 10, 0), 0) << "Lorissa's 1, walked into from the left";
}

}  // namespace
