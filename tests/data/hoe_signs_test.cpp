// A hoe's number sign stays readable while she stands on her place: the real game, played by
// the replay tool, shows every pixel of the sign on Lorissa's screen (the player just above her,
// or just left of her) and right after a new hoe is bought (she appears on her place); and with
// all ten hoes home, every sign, "10" on one line, shows beside her, the picture where the cells
// put it or a step behind them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tools/gen/picture_set.h"
#include "engine/bitmap_file.h"
#include "engine/sprite.h"
#include "model/records.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "support/replay_tool.h"
#include "support/test_support.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town/town_sprites.h"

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
    EXPECT_EQ(sign.height(), 7) << "sign " << number << " is one line of digits";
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

// All ten hoes home, each in turn brought to the same place on the screen, clear of the player
// in the middle. A step that runs into a place draws the picture a step (10 pixels) behind the
// cells, whichever way he walked.
TEST_F(HoeSigns, EverySignShowsBesideItsHoeTenOnOneLine) {
  WorkingDirectoryGuard folder(LinkedDataCopy("hoe-signs-all"));
  platform::HeadlessBackend& backend = FreshHeadless();
  backend.Press(platform::VK_RETURN);
  backend.Press(platform::VK_SPACE);
  pimp = Pimp();
  ASSERT_TRUE(InitGame());
  backend.ReleaseAll();
  pimp.hoe_count = ROSTER_SIZE;

  struct Lag {
    int x, y;
  };
  const Lag lags[] = {{0, 0}, {10, 0}, {-10, 0}, {0, 10}, {0, -10}};
  for (int number = 1; number <= ROSTER_SIZE; ++number) {
    const TownCell* place = nullptr;
    for (int32_t i = 0; i < town_map.rows; ++i)
      for (int32_t j = 0; j < town_map.columns; ++j)
        if (town_map.cells[i][j].code == CELL_FIRST_HOE + number - 1) place = &town_map.cells[i][j];
    ASSERT_NE(place, nullptr) << "hoe " << number << " has a place";
    // Her place to (150, 150) on the screen: the town and every cell move together.
    const int dx = 150 - (place->x - view_origin_x);
    const int dy = 150 - (place->y - view_origin_y);
    ShiftTownX(dx);
    ShiftTownY(dy);
    town_x += dx;
    town_y += dy;
    for (const Lag& lag : lags) {
      SetSpritePosition(&town_sprite, town_x + lag.x, town_y + lag.y);
      RunFrame();
      Shot shot;
      shot.pixels = backend.CaptureRgba(&shot.width, &shot.height);
      for (uint32_t& pixel : shot.pixels) pixel &= 0xFFFFFF;  // as the replay's PNG reads
      shot.town_x = town_x;
      shot.town_y = town_y;
      ASSERT_EQ(shot.width, 800);
      EXPECT_EQ(CoveredSignPixels(shot, number, lag.x, lag.y), 0)
          << "sign " << number << ", the picture " << lag.x << ", " << lag.y << " off";
    }
  }
  ShutDownGame();
}

}  // namespace
