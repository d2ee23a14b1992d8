#include "town/standing_places.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "town/town_map.h"

namespace {

// In grid pixels: cell (i, j) covers x 50j to 50j + 50 and y 70i to 70i + 70, and the player's
// top-left corner starts at (1160, 260), where the town picture's corner is (-770, 50).
constexpr int32_t START_X = 1160;
constexpr int32_t START_Y = 260;
constexpr int32_t STEP = 10;
constexpr int32_t MARGIN = 5;

// The cell index whose span holds `p` strictly inside it, or -1 (on a border, or before 0).
int32_t Holding(int64_t p, int32_t size) {
  if (p <= 0 || p % size == 0) return -1;
  return static_cast<int32_t>(p / size);
}

bool Blocks(int32_t row, int32_t column) {
  if (row < 0 || column < 0 || row >= town_map.rows || column >= town_map.columns) return false;
  switch (town_map.cells[row][column].code) {
    case CELL_OBSTACLE:
    case CELL_BUY_DOOR:
    case CELL_UPGRADE_DOOR:
    case CELL_FIGHT_DOOR:
    case CELL_CRACK_DOOR:
    case CELL_WALL:
      return true;
    default:
      return false;
  }
}

// The step's own test (walking.cpp) in grid pixels, for the player's corner after the step: his
// leading edge, and the two points 5 pixels in from its ends.
bool StepBlocked(int dx, int dy, int64_t x, int64_t y) {
  if (dx != 0) {
    const int32_t column = Holding(dx > 0 ? x + CELL_WIDTH : x, CELL_WIDTH);
    return Blocks(Holding(y + MARGIN, CELL_HEIGHT), column) ||
           Blocks(Holding(y + CELL_HEIGHT - MARGIN, CELL_HEIGHT), column);
  }
  const int32_t row = Holding(dy > 0 ? y + CELL_HEIGHT : y, CELL_HEIGHT);
  return Blocks(row, Holding(x + MARGIN, CELL_WIDTH)) ||
         Blocks(row, Holding(x + CELL_WIDTH - MARGIN, CELL_WIDTH));
}

}  // namespace

bool PlayerCanStandAt(int32_t town_x, int32_t town_y) {
  const int64_t x = START_X - (int64_t{town_x} + 770);
  const int64_t y = START_Y - (int64_t{town_y} - 50);
  if (x == START_X && y == START_Y) return true;
  const int64_t width = int64_t{town_map.columns} * CELL_WIDTH;
  const int64_t height = int64_t{town_map.rows} * CELL_HEIGHT;
  const auto on_map = [width, height](int64_t px, int64_t py) {
    return px >= 0 && py >= 0 && px + CELL_WIDTH <= width && py + CELL_HEIGHT <= height;
  };
  if (!on_map(START_X, START_Y)) return true;  // a town the start lies outside bounds nothing

  const int64_t across = width / STEP + 1;
  std::vector<uint8_t> reached(static_cast<size_t>(across * (height / STEP + 1)), 0);
  const auto index = [across](int64_t px, int64_t py) {
    return static_cast<size_t>(py / STEP * across + px / STEP);
  };
  std::vector<std::pair<int64_t, int64_t>> to_visit = {{START_X, START_Y}};
  reached[index(START_X, START_Y)] = 1;
  constexpr int kMoves[4][2] = {{STEP, 0}, {-STEP, 0}, {0, STEP}, {0, -STEP}};
  while (!to_visit.empty()) {
    const auto [px, py] = to_visit.back();
    to_visit.pop_back();
    for (const auto& move : kMoves) {
      const int64_t nx = px + move[0];
      const int64_t ny = py + move[1];
      if (StepBlocked(move[0], move[1], nx, ny)) continue;
      if (!on_map(nx, ny)) return true;  // his steps leave the map: the town bounds nothing
      if (reached[index(nx, ny)]) continue;
      reached[index(nx, ny)] = 1;
      to_visit.push_back({nx, ny});
    }
  }
  return on_map(x, y) && x % STEP == 0 && y % STEP == 0 && reached[index(x, y)] != 0;
}
