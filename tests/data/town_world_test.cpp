// world1.txt: the town grid the game walks on. Loaded with the game's own reader, and walked
// from the start with the game's step rule: every door and every hoe's place can be reached,
// and no reachable spot lies off the town picture.
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <utility>

#include "model/records.h"
#include "town/town_map.h"
#include "town/walking.h"

namespace {

// The player's box on screen; a cell's screen position is its view position + (375, 265).
constexpr int32_t LEFT = 375, TOP = 265, RIGHT = 425, BOTTOM = 335, MARGIN = 5, STEP = 10;

bool Inside(int32_t low, int32_t point, int32_t length) {
  return low < point && point < low + length;
}

struct Move {
  int dx, dy;  // how far the player moves; the town moves the other way
};
constexpr Move MOVES[] = {{STEP, 0}, {-STEP, 0}, {0, -STEP}, {0, STEP}};

// The game's hit test: the leading edge strictly inside the cell, and one of two points 5 pixels
// in from its ends too.
bool Hits(const Move& m, int32_t cx, int32_t cy) {
  const bool rows =
      Inside(cy, TOP + MARGIN, CELL_HEIGHT) || Inside(cy, BOTTOM - MARGIN, CELL_HEIGHT);
  const bool columns =
      Inside(cx, LEFT + MARGIN, CELL_WIDTH) || Inside(cx, RIGHT - MARGIN, CELL_WIDTH);
  if (m.dx > 0) return Inside(cx, RIGHT, CELL_WIDTH) && rows;
  if (m.dx < 0) return Inside(cx, LEFT, CELL_WIDTH) && rows;
  if (m.dy < 0) return Inside(cy, TOP, CELL_HEIGHT) && columns;
  return Inside(cy, BOTTOM, CELL_HEIGHT) && columns;
}

struct Walk {
  std::set<std::pair<int, int>> reached;  // player displacements from the start
  std::set<int32_t> opened;               // codes of the cells whose screens a step opens
};

// Every spot the player can walk to from the start. The map is moved to each spot with the
// game's shifts; a step is taken back when any cell it runs into blocks, and the screen that
// opens is that of the first blocking cell in row order.
Walk WalkTheTown() {
  Walk walk;
  std::queue<std::pair<int, int>> todo;
  todo.push({0, 0});
  walk.reached.insert({0, 0});
  int at_x = 0, at_y = 0;
  while (!todo.empty()) {
    const auto [px, py] = todo.front();
    todo.pop();
    ShiftTownX(at_x - px);
    ShiftTownY(at_y - py);
    at_x = px, at_y = py;
    for (const Move& m : MOVES) {
      int32_t blocking = -1;
      for (int32_t i = 0; i < town_map.rows && blocking < 0; ++i)
        for (int32_t j = 0; j < town_map.columns && blocking < 0; ++j) {
          const TownCell& cell = town_map.cells[i][j];
          if (Hits(m, cell.x - m.dx - view_origin_x, cell.y - m.dy - view_origin_y) &&
              CellBlocks(cell.code))
            blocking = cell.code;
        }
      if (blocking >= 0) {
        walk.opened.insert(blocking);
        continue;
      }
      const std::pair<int, int> next{px + m.dx, py + m.dy};
      // Far beyond the picture: the town leaks, no need to walk on.
      if (std::abs(next.first) > 3000 || std::abs(next.second) > 3000) continue;
      if (walk.reached.insert(next).second) todo.push(next);
    }
  }
  ShiftTownX(at_x);
  ShiftTownY(at_y);
  return walk;
}

class TownWorld : public testing::Test {
 protected:
  void SetUp() override {
    pimp = Pimp();
    LoadTownMap();
  }
  void TearDown() override { pimp = Pimp(); }
};

TEST_F(TownWorld, HasOneOfEachDoorAndEachHoePlaceAndAWalledEdge) {
  ASSERT_EQ(town_map.rows, 18);
  ASSERT_EQ(town_map.columns, 30);
  std::map<int32_t, int> count;
  for (int32_t i = 0; i < town_map.rows; ++i)
    for (int32_t j = 0; j < town_map.columns; ++j) {
      ++count[town_map.cells[i][j].code];
      const bool edge = i == 0 || j == 0 || i == town_map.rows - 1 || j == town_map.columns - 1;
      if (edge) {
        EXPECT_EQ(town_map.cells[i][j].code, CELL_WALL) << i << "," << j;
      }
    }
  for (int32_t code : {2, 3, 4, 5}) EXPECT_EQ(count[code], 1) << "door " << code;
  for (int32_t code = CELL_FIRST_HOE; code <= CELL_LAST_HOE; ++code)
    EXPECT_EQ(count[code], 1) << "hoe " << code;
  // The start, columns 23-24 of rows 3-4, is open street.
  for (int32_t i : {3, 4})
    for (int32_t j : {23, 24}) EXPECT_EQ(town_map.cells[i][j].code, CELL_EMPTY);
}

TEST_F(TownWorld, EveryDoorAndEveryHoeCanBeWalkedIntoWithAllTenHoesAtHome) {
  pimp.hoe_count = ROSTER_SIZE;
  const Walk walk = WalkTheTown();
  for (int32_t code : {2, 3, 4, 5}) EXPECT_TRUE(walk.opened.count(code)) << "door " << code;
  for (int32_t code = CELL_FIRST_HOE; code <= CELL_LAST_HOE; ++code)
    EXPECT_TRUE(walk.opened.count(code)) << "hoe place " << code;
}

TEST_F(TownWorld, NoReachableSpotLiesOffTheTownPicture) {
  // With one hoe the other places are open ground, so the player gets furthest.
  for (int32_t hoes : {1, ROSTER_SIZE}) {
    pimp.hoe_count = hoes;
    const Walk walk = WalkTheTown();
    EXPECT_GT(walk.reached.size(), 1000u);
    for (const auto& [dx, dy] : walk.reached) {
      // The player's box relative to the picture's top-left corner, which starts at (1145, 215).
      const int x = 1145 + dx, y = 215 + dy;
      ASSERT_TRUE(x >= 0 && y >= 0 && x + 50 <= 1472 && y + 70 <= 1152)
          << "the player reaches (" << x << ", " << y << ") with " << hoes << " hoes";
    }
  }
}

}  // namespace
