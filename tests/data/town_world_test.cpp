// world1.txt: the town grid the game walks on, loaded with the game's own reader and walked from
// the start with the game's own step rule. From every spot the player can reach: how much of the
// view above the panel the town picture leaves black, and which steps open a door or a hoe's
// place, so that each can be entered from a lane wide enough to hit without aiming.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "model/records.h"
#include "support/town_spot.h"
#include "town/town_map.h"
#include "town/walking.h"

namespace {

constexpr int STEP = 10;  // the lanes of an approach lie a step apart
// The view above the panel, and the town picture's drawn size and corner at the start.
constexpr int VIEW_WIDTH = 800;
constexpr int VIEW_HEIGHT = 467;
constexpr int PICTURE_WIDTH = 1472;
constexpr int PICTURE_HEIGHT = 1152;
constexpr int START_TOWN_X = -770;
constexpr int START_TOWN_Y = 50;
// The fewest neighbouring lanes of a straight approach from which a door, or a hoe's place,
// must open: a door from 100 pixels across, a place from 90.
constexpr int DOOR_LANES = 10;
constexpr int PLACE_LANES = 9;

constexpr Direction DIRECTIONS[] = {Direction::Right, Direction::Left, Direction::Up,
                                    Direction::Down};

const char* Name(Direction d) {
  switch (d) {
    case Direction::Right:
      return "from the left";
    case Direction::Left:
      return "from the right";
    case Direction::Up:
      return "from below";
    case Direction::Down:
      return "from above";
  }
  return "?";
}

// The share of the view that the town picture leaves black where the player stands.
double BlackShare(Spot s) {
  const int town_x = START_TOWN_X - s.x;
  const int town_y = START_TOWN_Y - s.y;
  const int w = std::max(0, std::min(VIEW_WIDTH, town_x + PICTURE_WIDTH) - std::max(0, town_x));
  const int h = std::max(0, std::min(VIEW_HEIGHT, town_y + PICTURE_HEIGHT) - std::max(0, town_y));
  return 1.0 - double(w) * h / (double(VIEW_WIDTH) * VIEW_HEIGHT);
}

// The code of the cell that stops a step from where the map stands now: the first blocking cell
// in row order that the step runs into, or -1 when the step is free.
int32_t StepBlocker(Direction d) {
  const Spot player = SpotAfter({0, 0}, d);  // the cells move the other way
  for (int32_t i = 0; i < town_map.rows; ++i)
    for (int32_t j = 0; j < town_map.columns; ++j) {
      const TownCell& cell = town_map.cells[i][j];
      if (CellBlocks(cell.code) &&
          StepHitsCell(d, cell.x - player.x - view_origin_x, cell.y - player.y - view_origin_y))
        return cell.code;
    }
  return -1;
}

struct Walk {
  std::set<Spot> reached;
  // For a code and a direction: the lanes across the approach (x for Up and Down, y for Left and
  // Right) whose step in that direction opens the cell of that code.
  std::map<std::pair<int32_t, Direction>, std::set<int>> opens;
};

// Every spot the player can walk to from the start, the map moved to each with the game's shifts.
Walk WalkTheTown() {
  Walk walk;
  std::queue<Spot> todo;
  todo.push({0, 0});
  walk.reached.insert({0, 0});
  Spot at{0, 0};
  while (!todo.empty()) {
    const Spot s = todo.front();
    todo.pop();
    ShiftTownX(at.x - s.x);
    ShiftTownY(at.y - s.y);
    at = s;
    for (Direction d : DIRECTIONS) {
      const int32_t blocker = StepBlocker(d);
      if (blocker >= 0) {
        const bool vertical = d == Direction::Up || d == Direction::Down;
        walk.opens[{blocker, d}].insert(vertical ? s.x : s.y);
        continue;
      }
      const Spot next = SpotAfter(s, d);
      // Far beyond the picture: the town leaks, no need to walk on.
      if (std::abs(next.x) > 3000 || std::abs(next.y) > 3000) continue;
      if (walk.reached.insert(next).second) todo.push(next);
    }
  }
  ShiftTownX(at.x);
  ShiftTownY(at.y);
  return walk;
}

// The most neighbouring lanes, 10 pixels apart, in the set.
int LongestRun(const std::set<int>& lanes) {
  int longest = 0, run = 0, previous = 0;
  for (int lane : lanes) {
    run = (run > 0 && lane == previous + STEP) ? run + 1 : 1;
    longest = std::max(longest, run);
    previous = lane;
  }
  return longest;
}

bool IsDoor(int32_t code) {
  return code >= CELL_BUY_DOOR && code <= CELL_CRACK_DOOR;
}

class TownWorld : public testing::Test {
 protected:
  void SetUp() override {
    pimp = Pimp();
    LoadTownMap();
  }
  void TearDown() override { pimp = Pimp(); }
};

TEST_F(TownWorld, HasEachDoorOnceAndEachHoePlaceOnceWithinAWalledEdge) {
  ASSERT_EQ(town_map.rows, 18);
  ASSERT_EQ(town_map.columns, 30);
  std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> cells;
  for (int32_t i = 0; i < town_map.rows; ++i)
    for (int32_t j = 0; j < town_map.columns; ++j) {
      cells[town_map.cells[i][j].code].push_back({i, j});
      const bool edge = i == 0 || j == 0 || i == town_map.rows - 1 || j == town_map.columns - 1;
      if (edge) {
        EXPECT_EQ(town_map.cells[i][j].code, CELL_WALL) << i << "," << j;
      }
    }
  // A door is one opening: its cells side by side in one row.
  for (int32_t code : {2, 3, 4, 5}) {
    const auto& door = cells[code];
    ASSERT_FALSE(door.empty()) << "door " << code;
    for (size_t k = 1; k < door.size(); ++k) {
      EXPECT_EQ(door[k].first, door[0].first) << "door " << code;
      EXPECT_EQ(door[k].second, door[k - 1].second + 1) << "door " << code;
    }
  }
  for (int32_t code = CELL_FIRST_HOE; code <= CELL_LAST_HOE; ++code)
    EXPECT_EQ(cells[code].size(), 1u) << "hoe " << code;
}

TEST_F(TownWorld, EveryDoorAndEveryHoeCanBeWalkedIntoWithAllTenHoesAtHome) {
  pimp.hoe_count = ROSTER_SIZE;
  const Walk walk = WalkTheTown();
  std::set<int32_t> opened;
  for (const auto& [key, lanes] : walk.opens) opened.insert(key.first);
  for (int32_t code : {2, 3, 4, 5}) EXPECT_TRUE(opened.count(code)) << "door " << code;
  for (int32_t code = CELL_FIRST_HOE; code <= CELL_LAST_HOE; ++code)
    EXPECT_TRUE(opened.count(code)) << "hoe place " << code;
}

// Where the picture ends the view shows black. The start itself shows some (the strip above the
// picture and the strip right of it); away from it nowhere may show more. Right beside the start
// a little more cannot be helped: he starts overlapping the row above by 15 pixels, so a Left
// walk out of the start needs the cell left of him in that row open, and from anywhere under
// that cell (up to 100 pixels left of the start) Up leads 50 pixels higher; a Down walk needs the
// cells below him open, and from there Right leads 40 pixels further right. The spots within
// those reaches of the start may show a few points more.
constexpr int NEAR_START_X = 100, NEAR_START_Y = 50;
constexpr double NEAR_START_EXTRA = 0.04;

bool NearStart(Spot s) {
  return std::abs(s.x) <= NEAR_START_X && std::abs(s.y) <= NEAR_START_Y;
}

TEST_F(TownWorld, NoReachableSpotAwayFromTheStartShowsMoreBlackThanTheStart) {
  // With one hoe, and her out, every hoe's place is open ground: the player gets furthest.
  pimp.hoe_count = 1;
  pimp.hoes[0].is_out = true;
  const Walk walk = WalkTheTown();
  EXPECT_GT(walk.reached.size(), 1000u);
  const double start = BlackShare({0, 0});
  Spot worst{0, 0}, worst_away{0, 0};
  int darker = 0;
  for (const Spot& s : walk.reached) {
    if (BlackShare(s) > BlackShare(worst)) worst = s;
    if (!NearStart(s) && BlackShare(s) > BlackShare(worst_away)) worst_away = s;
    darker += BlackShare(s) > start;
  }
  std::printf(
      "[ figures  ] %zu reachable spots; black at the start %.1f %%, worst %.1f %% at "
      "town (%d, %d), away from the start %.1f %%; %d spots darker than the start\n",
      walk.reached.size(), 100 * start, 100 * BlackShare(worst), START_TOWN_X - worst.x,
      START_TOWN_Y - worst.y, 100 * BlackShare(worst_away), darker);
  EXPECT_LE(BlackShare(worst_away), start)
      << "town_x " << START_TOWN_X - worst_away.x << ", town_y " << START_TOWN_Y - worst_away.y;
  EXPECT_LE(BlackShare(worst), start + NEAR_START_EXTRA)
      << "town_x " << START_TOWN_X - worst.x << ", town_y " << START_TOWN_Y - worst.y;
}

// An arrow held from the start: how many steps he walks, and the cell that stops him then (-1
// when nothing does within the town).
struct Held {
  int steps = 0;
  int32_t stopped_by = -1;
};

Held HoldFromStart(Direction d) {
  Held held;
  Spot at{0, 0};
  while (held.steps < 300) {
    held.stopped_by = StepBlocker(d);
    if (held.stopped_by >= 0) break;
    const Spot next = SpotAfter(at, d);
    ShiftTownX(at.x - next.x);
    ShiftTownY(at.y - next.y);
    at = next;
    ++held.steps;
  }
  ShiftTownX(at.x);
  ShiftTownY(at.y);
  return held;
}

// A new player's first presses lead somewhere: Left and Down each walk a good way, and one
// straight walk opens BUY HOES, whose door he starts beside.
TEST_F(TownWorld, FromTheStartLeftAndDownWalkAndOneStraightWalkOpensBuyHoes) {
  constexpr int SEVERAL_STEPS = 3;
  const Held left = HoldFromStart(Direction::Left), down = HoldFromStart(Direction::Down);
  EXPECT_GE(left.steps, SEVERAL_STEPS);
  EXPECT_GE(down.steps, SEVERAL_STEPS);
  int buy_walks = 0;
  const char* arrows[] = {"Right", "Left", "Up", "Down"};
  for (Direction d : DIRECTIONS) {
    const Held held = HoldFromStart(d);
    std::printf("[ figures  ] from the start, %s held: %d steps, then cell code %d\n",
                arrows[int(d)], held.steps, held.stopped_by);
    buy_walks += held.stopped_by == CELL_BUY_DOOR;
  }
  EXPECT_GE(buy_walks, 1);
}

// A door opens from 10 neighbouring lanes (100 pixels) of the approach it faces, walking up into
// its front, and a hoe's place from 9 on every side it can be approached from: no aiming, no
// nudging beside it. A door the player can also walk into from a side (BUY HOES, beside the
// start) may open from fewer lanes there: it is an extra way in, not the one to aim for.
TEST_F(TownWorld, DoorsAndHoePlacesOpenFromWideLanes) {
  pimp.hoe_count = ROSTER_SIZE;
  const Walk walk = WalkTheTown();
  int narrowest_door = 1000, narrowest_place = 1000, narrowest_side = 1000;
  for (const auto& [key, lanes] : walk.opens) {
    const auto [code, direction] = key;
    if (!IsDoor(code) && HoeNumberOfCell(code) == 0) continue;
    const int run = LongestRun(lanes);
    if (IsDoor(code) && direction != Direction::Up) {
      narrowest_side = std::min(narrowest_side, run);
      continue;
    }
    const int needed = IsDoor(code) ? DOOR_LANES : PLACE_LANES;
    int& narrowest = IsDoor(code) ? narrowest_door : narrowest_place;
    narrowest = std::min(narrowest, run);
    EXPECT_GE(run, needed) << (IsDoor(code) ? "door " : "hoe place ") << code << " "
                           << Name(direction);
  }
  for (int32_t code : {2, 3, 4, 5})
    EXPECT_TRUE(walk.opens.count({code, Direction::Up})) << "door " << code << " from below";
  std::printf(
      "[ figures  ] narrowest approach: door %d lanes from the front (%d from a side), hoe "
      "place %d lanes\n",
      narrowest_door, narrowest_side, narrowest_place);
}

}  // namespace
