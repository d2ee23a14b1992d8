/*
 * Tests one town step, TryStep, against cells laid where the step meets them, and tests CellBlocks
 * on its own. The fixture loads an empty town, stands the player at the start facing 0 and
 * walking, and notes each screen a step opens, leaving it by pressing Space. A step moves town_x,
 * town_y and every cell by the same amount, or moves nothing when a cell it hits blocks; the tests
 * check those moves, the screens opened, the animation and the facing.
 */
#include "town/walking.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/current_screen.h"
#include "model/records.h"
#include "platform/platform.h"
#include "support/test_support.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town/town_sprites.h"

namespace {

struct Placed {
  int32_t code;
  int32_t cx;  // the cell's screen box after the step's move
  int32_t cy;
};

struct Move {
  int dx;
  int dy;
};

// The move a step gives the town and its cells, against the walk: a step Right moves them 10 to
// the left.
Move MoveOf(Direction direction) {
  switch (direction) {
    case Direction::Right:
      return {-10, 0};
    case Direction::Left:
      return {10, 0};
    case Direction::Up:
      return {0, 10};
    case Direction::Down:
      return {0, -10};
  }
  return {0, 0};
}

class WalkingTest : public testing::Test {
 protected:
  void SetUp() override {
    backend_ = &FreshDisplay();
    pimp = Pimp();
    status_message = " ";
    LoadTownMapFile("");  // an empty town
    town_x = -770;
    town_y = 50;
    player_facing = 0;
    player_walking = true;
    current_screen = ScreenId::Town;
    screens_.clear();
    // Every screen the step opens is noted and left with Space.
    backend_->on_touch = [this](platform::HeadlessBackend& backend) {
      if (current_screen != ScreenId::Town &&
          (screens_.empty() || screens_.back() != current_screen)) {
        screens_.push_back(current_screen);
      }
      backend.Press(platform::VK_SPACE);
    };
  }
  void TearDown() override { backend_->on_touch = nullptr; }

  // Lays the cells out in one row, in the given order, where the step will bring them.
  void Lay(Direction direction, const std::vector<Placed>& cells) {
    Move move = MoveOf(direction);
    town_map.rows = 1;
    // One column more than the cells, for the far-off wall laid after them.
    town_map.columns = static_cast<int32_t>(cells.size()) + 1;
    for (size_t j = 0; j < cells.size(); ++j) {
      // The stored place is offset by 375 and 265 and has the step's move taken off, so the step's
      // own move brings the cell to (cx, cy) in the terms the cases use.
      town_map.cells[0][j] = {cells[j].code, cells[j].cx - 375 - move.dx,
                              cells[j].cy - 265 - move.dy};
    }
    // A cell far off screen, which every step still moves.
    town_map.cells[0][cells.size()] = {CELL_WALL, -5000, 4000};
  }

  platform::HeadlessBackend* backend_ = nullptr;
  std::vector<ScreenId> screens_;
};

struct StepCase {
  const char* name;
  Direction direction;
  std::vector<Placed> cells;
  bool blocked;
  std::optional<ScreenId> screen;
  int32_t hoe_count = 1;
  bool second_hoe_out = false;
};

// For a step Right, a cell at x 425 or 375, or at y 200 or 330, lets him pass, while x 424 or y
// 201 or 329 blocks; hoe_count is 1 and the second hoe is home unless a case says otherwise.
const StepCase kStepCases[] = {
    {"wall ahead", Direction::Right, {{10, 400, 265}}, true, {}},
    {"face exactly on the leading edge", Direction::Right, {{10, 425, 265}}, false, {}},
    {"far edge exactly on the leading edge", Direction::Right, {{10, 375, 265}}, false, {}},
    {"one pixel inside", Direction::Right, {{1, 424, 265}}, true, {}},
    {"above the upper point", Direction::Right, {{10, 400, 200}}, false, {}},
    {"over the upper point", Direction::Right, {{10, 400, 201}}, true, {}},
    {"below the lower point", Direction::Right, {{10, 400, 330}}, false, {}},
    {"over the lower point", Direction::Right, {{10, 400, 329}}, true, {}},
    {"left into a wall", Direction::Left, {{10, 350, 265}}, true, {}},
    {"left, face on the edge", Direction::Left, {{10, 325, 265}}, false, {}},
    {"left, cell behind", Direction::Left, {{10, 375, 265}}, false, {}},
    {"up into a wall", Direction::Up, {{10, 375, 230}}, true, {}},
    {"up, beside the right point", Direction::Up, {{10, 420, 230}}, false, {}},
    {"up, over the left point", Direction::Up, {{10, 331, 230}}, true, {}},
    {"down into a wall", Direction::Down, {{10, 375, 300}}, true, {}},
    {"down, face on the edge", Direction::Down, {{10, 375, 335}}, false, {}},
    {"buy door", Direction::Right, {{2, 400, 265}}, true, ScreenId::Buy},
    {"upgrade door", Direction::Right, {{3, 400, 265}}, true, ScreenId::Upgrade},
    {"fight door", Direction::Down, {{4, 375, 300}}, true, ScreenId::Fight},
    {"crack door", Direction::Left, {{5, 350, 265}}, true, ScreenId::Crack},
    {"codes without meaning", Direction::Right, {{6, 400, 265}, {25, 400, 265}}, false, {}},
    {"own hoe at home", Direction::Right, {{12, 400, 265}}, true, ScreenId::Hoe, 2},
    {"hoe not yet bought", Direction::Right, {{12, 400, 265}}, false, {}, 1},
    {"own hoe out", Direction::Right, {{12, 400, 265}}, false, {}, 2, true},
    // A harmless cell earlier in row order does not let him into the wall behind it.
    {"empty cell before a wall", Direction::Right, {{0, 400, 265}, {10, 400, 265}}, true, {}},
    {"code 7 before a door",
     Direction::Right,
     {{7, 400, 265}, {4, 400, 265}},
     true,
     ScreenId::Fight},
    {"unowned hoe before a door",
     Direction::Up,
     {{14, 375, 230}, {5, 375, 230}},
     true,
     ScreenId::Crack,
     3},
    {"first blocking cell opens",
     Direction::Right,
     {{5, 400, 265}, {4, 400, 265}},
     true,
     ScreenId::Crack},
};

TEST_F(WalkingTest, StepsAreTakenBackWhenAnyCellHitBlocks) {
  for (const StepCase& c : kStepCases) {
    // SetUp runs again for each case, so the town, the player and the noted screens start fresh.
    SetUp();
    pimp.hoe_count = c.hoe_count;
    // Code 12 is hoe 2, kept in hoes[1].
    pimp.hoes[1].is_out = c.second_hoe_out;
    Lay(c.direction, c.cells);
    // Row 0 is copied before the step so each cell's move can be checked against it.
    std::vector<TownCell> before(town_map.cells[0], town_map.cells[0] + town_map.columns);

    TryStep(c.direction);

    // A blocked step is taken back whole: neither town_x, town_y nor any cell moves, the far wall
    // included.
    Move move = c.blocked ? Move{0, 0} : MoveOf(c.direction);
    EXPECT_EQ(town_x, -770 + move.dx) << c.name;
    EXPECT_EQ(town_y, 50 + move.dy) << c.name;
    for (int32_t j = 0; j < town_map.columns; ++j) {
      EXPECT_EQ(town_map.cells[0][j].x, before[j].x + move.dx) << c.name << " cell " << j;
      EXPECT_EQ(town_map.cells[0][j].y, before[j].y + move.dy) << c.name << " cell " << j;
    }
    std::vector<ScreenId> expected;
    if (c.screen) expected.push_back(*c.screen);
    EXPECT_EQ(screens_, expected) << c.name;
    // The step leaves player_walking set, blocked or not, and the screen it opened has been left
    // for the town.
    EXPECT_TRUE(player_walking) << c.name;
    EXPECT_EQ(current_screen, ScreenId::Town);
  }
}

TEST_F(WalkingTest, TheWalkingAnimationRestartsOnlyOnATurnOrAfterStanding) {
  struct Case {
    bool walking;
    int facing;
    Direction direction;
    int32_t animation;  // after the step; 99 marks "left as it was"
    int facing_after;
  };
  // Standing before the step, or turning, starts the new facing's animation at step 0 (Right is
  // facing 3 with animation 7, Left 1 with 5, Up 2 with 6); going on the same way leaves it as it
  // was, and so does Down from facing 0 while walking.
  const Case cases[] = {
      {false, 0, Direction::Right, 7, 3}, {true, 3, Direction::Right, 99, 3},
      {true, 3, Direction::Left, 5, 1},   {false, 1, Direction::Up, 6, 2},
      {true, 0, Direction::Down, 99, 0},  // Down held in the very first frame
  };
  for (const Case& c : cases) {
    player_walking = c.walking;
    player_facing = c.facing;
    // 99 and 2 are markers, so a restart shows as a new animation with anim_step 0.
    player_sprite.anim = 99;
    player_sprite.anim_step = 2;
    TryStep(c.direction);
    EXPECT_EQ(player_sprite.anim, c.animation);
    EXPECT_EQ(player_sprite.anim_step, c.animation == 99 ? 2 : 0);
    EXPECT_EQ(player_facing, c.facing_after);
    EXPECT_TRUE(player_walking);
  }
}

TEST(CellBlocksTest, WallsDoorsAndOwnHoesAtHome) {
  pimp = Pimp();
  pimp.hoe_count = 3;
  // Hoe 3 is out, so its code 13 does not block while codes 11 and 12 of hoes at home do; codes 14
  // and up belong to hoes not owned.
  pimp.hoes[2].is_out = true;
  const std::pair<int32_t, bool> cases[] = {
      {0, false}, {1, true},   {2, true},   {3, true},   {4, true},   {5, true},
      {6, false}, {7, false},  {8, false},  {9, false},  {10, true},  {11, true},
      {12, true}, {13, false}, {14, false}, {20, false}, {21, false}, {-1, false},
  };
  for (auto [code, blocks] : cases) EXPECT_EQ(CellBlocks(code), blocks) << code;
  // Resets the player so the changed hoes do not carry into later tests.
  pimp = Pimp();
}

}  // namespace
