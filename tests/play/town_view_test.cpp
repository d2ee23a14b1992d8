// The view of the town reaches past the edges of the town picture near the park, the harbour
// and the roofs: there the window shows the town's surroundings, while the game's own surface
// keeps the black it draws. Checked at the start and at the farthest places the player can walk
// to, left, right, up and down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "model/records.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "support/test_support.h"
#include "support/town_play.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town/town_sprites.h"
#include "town_planner.h"

namespace {

constexpr uint32_t BLACK = 0xFF000000;
constexpr int32_t TOWN_TOP_OF_PANEL = 465;  // the status tab's frame; the panel's band at 484
constexpr int32_t PANEL_TOP = 484;

// Whether a screen pixel is where a town frame shows the town (not the panel or its tab).
bool InPlayArea(int32_t x, int32_t y) {
  return y < TOWN_TOP_OF_PANEL || (y < PANEL_TOP && (x < 193 || x >= 607));
}

struct Beyond {
  int32_t black_columns = 0;  // columns of the play area beyond the town, wholly black
  int32_t black_rows = 0;
  int32_t pixels = 0;  // play-area pixels beyond the town
  int32_t black = 0;
};

// The play area beyond the town picture, drawn at (town_x, town_y), in a picture.
Beyond LookBeyondTown(const std::vector<uint32_t>& picture, int32_t tx, int32_t ty) {
  Beyond b;
  const auto beyond = [&](int32_t x, int32_t y) {
    return InPlayArea(x, y) &&
           (x < tx || x >= tx + TOWN_DRAWN_WIDTH || y < ty || y >= ty + TOWN_DRAWN_HEIGHT);
  };
  for (int32_t x = 0; x < 800; ++x) {
    if (x >= tx && x < tx + TOWN_DRAWN_WIDTH) continue;
    bool all_black = true;
    for (int32_t y = 0; y < TOWN_TOP_OF_PANEL; ++y) all_black &= picture[y * 800 + x] == BLACK;
    b.black_columns += all_black;
  }
  for (int32_t y = 0; y < TOWN_TOP_OF_PANEL; ++y) {
    if (y >= ty && y < ty + TOWN_DRAWN_HEIGHT) continue;
    bool all_black = true;
    for (int32_t x = 0; x < 800; ++x) all_black &= picture[y * 800 + x] == BLACK;
    b.black_rows += all_black;
  }
  for (int32_t y = 0; y < PANEL_TOP; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      if (!beyond(x, y)) continue;
      ++b.pixels;
      b.black += picture[y * 800 + x] == BLACK;
    }
  return b;
}

TEST(TownView, NoBlackBeyondTheTownAtTheStartNorAtTheFarthestPlaces) {
  WorkingDirectoryGuard folder(LinkedDataCopy("town-view"));
  platform::HeadlessBackend& backend = FreshHeadless();
  backend.Press(platform::VK_RETURN);
  backend.Press(platform::VK_SPACE);
  pimp = Pimp();
  ASSERT_TRUE(InitGame());
  backend.ReleaseAll();

  TownGrid grid;
  ASSERT_TRUE(ReadTownGrid("world1.txt", grid));
  const std::vector<Spot> reachable = ReachableSpots(grid, Spot{}, BlocksOwned);
  ASSERT_GT(reachable.size(), 1000u);
  const auto by_x = std::minmax_element(reachable.begin(), reachable.end(),
                                        [](Spot a, Spot b) { return a.x < b.x; });
  const auto by_y = std::minmax_element(reachable.begin(), reachable.end(),
                                        [](Spot a, Spot b) { return a.y < b.y; });
  struct Place {
    const char* name;
    Spot spot;
  };
  const Place places[] = {{"the start", Spot{}},
                          {"farthest left", *by_x.first},
                          {"farthest right", *by_x.second},
                          {"farthest up", *by_y.first},
                          {"farthest down", *by_y.second}};
  Spot at{};
  for (const Place& place : places) {
    // Carried there as walking would carry him: the town and every cell move against him.
    ShiftTownX(at.x - place.spot.x);
    ShiftTownY(at.y - place.spot.y);
    at = place.spot;
    town_x = -770 - at.x;
    town_y = 50 - at.y;
    SetSpritePosition(&town_sprite, town_x, town_y);
    RunFrame();
    RunFrame();  // the town drawn where it now lies is on screen

    int32_t w = 0, h = 0;
    const Beyond surface = LookBeyondTown(backend.CaptureRgba(&w, &h), town_x, town_y);
    const Beyond view = LookBeyondTown(backend.CaptureViewRgba(&w, &h), town_x, town_y);
    std::printf("%s: town at (%d, %d), %d pixels of the view beyond the town, %d of them black\n",
                place.name, town_x, town_y, view.pixels, view.black);
    // The game draws black there: what the window must cover.
    EXPECT_EQ(surface.black, surface.pixels) << place.name;
    if (place.spot == Spot{}) {
      EXPECT_GT(view.pixels, 0) << "the start shows past the town";
    }
    EXPECT_EQ(view.black_columns, 0) << place.name;
    EXPECT_EQ(view.black_rows, 0) << place.name;
    EXPECT_LT(view.black, view.pixels / 100 + 1) << place.name;
  }
  ShutDownGame();
}

}  // namespace
