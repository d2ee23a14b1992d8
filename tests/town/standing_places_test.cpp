#include "town/standing_places.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "model/records.h"
#include "platform/platform.h"
#include "support/test_support.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town/walking.h"

namespace {

// The game's own town: where a session of play took the player, and spots he cannot reach.
TEST(StandingPlacesTest, TheTownsWalkableSpotsAndNoOthers) {
  LoadTownMap();
  ASSERT_GT(town_map.rows, 0);
  struct Case {
    const char* spot;
    int32_t town_x;
    int32_t town_y;
    bool standable;
  };
  const Case cases[] = {
      {"the start", -770, 50, true},
      {"in front of Lorissa", -770, -180, true},
      {"below the fight door", -720, -530, true},
      {"below the crack market", -20, -530, true},
      {"one step left of the start", -760, 50, true},
      {"inside the door of BUY HOES above the start", -770, 120, false},
      {"off the map to the left", 2000, 50, false},
      {"off the map below", -770, -5000, false},
      {"between two steps", -775, 50, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerCanStandAt(c.town_x, c.town_y), c.standable) << c.spot;
  }
}

// A town his steps can leave bounds nothing; the start is always a place to stand.
TEST(StandingPlacesTest, AnOpenOrEmptyTownBoundsNothing) {
  const std::string folder = MakeTempDir("standing");
  // Five rows of thirty open cells around the start, with one wall cell of its own.
  std::string open = "5 30\n";
  for (int cell = 0; cell < 150; ++cell) open += cell == 3 ? "1 " : "0 ";
  std::ofstream(folder + "/open.txt") << open;
  LoadTownMapFile((folder + "/open.txt").c_str());
  EXPECT_TRUE(PlayerCanStandAt(-770, 50));
  EXPECT_TRUE(PlayerCanStandAt(-10770, 4050));
  std::ofstream(folder + "/small.txt") << "3 3\n1 1 1\n1 1 1\n1 1 1\n";
  LoadTownMapFile((folder + "/small.txt").c_str());
  EXPECT_TRUE(PlayerCanStandAt(-1770, 50));  // the start lies outside it
  LoadTownMapFile((folder + "/missing.txt").c_str());
  EXPECT_TRUE(PlayerCanStandAt(-770, 50));
  EXPECT_TRUE(PlayerCanStandAt(230, 50));
  LoadTownMap();
}

}  // namespace

// Wherever the game's own steps take the player in its town, with hoes at home, out or not yet
// bought, the check lets him stand: a kept game is never refused for a spot he walked to.
TEST(StandingPlacesTest, EverySpotTheStepsReachIsStandable) {
  platform::HeadlessBackend& backend = FreshDisplay();
  backend.on_touch = [](platform::HeadlessBackend& keys) { keys.Press(platform::VK_SPACE); };
  LoadTownMap();
  pimp = Pimp();
  pimp.hoe_count = 4;
  pimp.hoes[2].is_out = true;
  town_x = -770;
  town_y = 50;
  player_facing = 0;
  player_walking = true;
  std::mt19937 draws(28);
  const Direction directions[] = {Direction::Right, Direction::Left, Direction::Up,
                                  Direction::Down};
  int unstandable = 0;
  for (int leg = 0; leg < 250; ++leg) {
    const Direction direction = directions[draws() % 4];
    const int steps = 1 + static_cast<int>(draws() % 25);
    for (int s = 0; s < steps; ++s) {
      TryStep(direction);
      if (!PlayerCanStandAt(town_x, town_y)) ++unstandable;
    }
  }
  EXPECT_EQ(unstandable, 0);
  EXPECT_NE(town_x * 1000 + town_y, -770 * 1000 + 50) << "the walk went nowhere";
  backend.on_touch = nullptr;
  backend.ReleaseAll();
}
