/*
 * Models the player's movement on the world-file grid: 50 by 70 pixel cells, 10-pixel steps, and a
 * collision test on the step's leading edge. TryStepFrom judges one step. PlanWalk and
 * ReachableSpots are both breadth-first searches built on it, so their walks follow the same rule.
 * Spots are offsets from the start, turned into grid pixels by adding START_X and START_Y.
 */
#include "town_planner.h"

#include <algorithm>
#include <fstream>
#include <queue>
#include <set>

#include "platform/platform.h"

namespace {

constexpr int32_t CELL_W = 50;
constexpr int32_t CELL_H = 70;
constexpr int32_t STEP = 10;
constexpr int32_t MARGIN = 5;
// Cell (i, j) starts at view (50j - 1160, 70i - 260) and the player's top-left corner is view
// (0, 0); so in grid pixels, where cell (i, j) starts at (50j, 70i), he starts at (1160, 260).
constexpr int32_t START_X = 1160;
constexpr int32_t START_Y = 260;
// How far beyond the grid the search may wander (the border walls keep him in anyway).
constexpr int32_t SLACK = 200;

constexpr Direction DIRECTIONS[] = {Direction::Right, Direction::Left, Direction::Up,
                                    Direction::Down};

// Rounds toward negative infinity where C++ truncates toward zero: FloorDiv(-5, 50) gives -1, not
// 0, so points left of or above the grid get negative indices.
int32_t FloorDiv(int32_t a, int32_t b) {
  int32_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The cell index whose span strictly holds `point`; -1 when the point lies on a cell edge.
int32_t CellStrictlyHolding(int32_t point, int32_t size) {
  // A point on an edge, such as 100 with size 50, lies in no cell. Its -1 is skipped when cells
  // are tested, so touching an edge never blocks.
  if (point % size == 0) return -1;
  return FloorDiv(point, size);
}

}  // namespace

int32_t TownGrid::Code(int32_t row, int32_t column) const {
  // Outside the grid reads as 0, a free code, so only the codes themselves can block.
  if (row < 0 || row >= rows || column < 0 || column >= columns) return 0;
  return codes[static_cast<size_t>(row) * columns + column];
}

bool ReadTownGrid(const std::string& path, TownGrid& grid) {
  std::ifstream in(path);
  grid = TownGrid();
  if (!(in >> grid.rows >> grid.columns) || grid.rows <= 0 || grid.columns <= 0) return false;
  grid.codes.resize(static_cast<size_t>(grid.rows) * grid.columns);
  for (int32_t& code : grid.codes) {
    if (!(in >> code)) return false;
    if (code == 9) code = 0;
  }
  return true;
}

StepOutcome TryStepFrom(const TownGrid& grid, Spot from, Direction direction,
                        const BlockRule& blocks) {
  const Spot to = SpotAfter(from, direction);
  const int32_t left = START_X + to.x;
  const int32_t top = START_Y + to.y;
  // The leading edge must lie strictly inside a cell, and so must one of the two points 5 pixels
  // in from its ends.
  std::vector<int32_t> rows;
  std::vector<int32_t> columns;
  switch (direction) {
    case Direction::Right:
    case Direction::Left:
      // Moving right, the leading edge is left + 50. For example, a step right from (0, 0) gives
      // left 1170, so the edge at 1220 is in column 24. The rows are tested at 265 and 325, which
      // are rows 3 and 4.
      columns = {CellStrictlyHolding(direction == Direction::Right ? left + CELL_W : left, CELL_W)};
      rows = {CellStrictlyHolding(top + MARGIN, CELL_H),
              CellStrictlyHolding(top + CELL_H - MARGIN, CELL_H)};
      break;
    case Direction::Up:
    case Direction::Down:
      rows = {CellStrictlyHolding(direction == Direction::Down ? top + CELL_H : top, CELL_H)};
      columns = {CellStrictlyHolding(left + MARGIN, CELL_W),
                 CellStrictlyHolding(left + CELL_W - MARGIN, CELL_W)};
      break;
  }
  // Row order, then column order, as the game's pass over the grid meets them.
  std::sort(rows.begin(), rows.end());
  std::sort(columns.begin(), columns.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  for (int32_t row : rows) {
    for (int32_t column : columns) {
      if (row < 0 || column < 0) continue;
      const int32_t code = grid.Code(row, column);
      if (code != 0 && blocks(code)) return {true, code};
    }
  }
  return {};
}

std::vector<Direction> PlanWalk(const TownGrid& grid, Spot from, int32_t target,
                                const BlockRule& blocks) {
  // Spots on a 10-pixel lattice over the grid and some slack around it.
  const int32_t min_x = -START_X - SLACK;
  const int32_t min_y = -START_Y - SLACK;
  // The lattice spans the grid's pixels plus SLACK on each side. index_of returns -1 outside it,
  // and the search treats that as a wall.
  const int32_t width = (grid.columns * CELL_W + 2 * SLACK) / STEP + 1;
  const int32_t height = (grid.rows * CELL_H + 2 * SLACK) / STEP + 1;
  auto index_of = [&](Spot spot) -> int32_t {
    const int32_t ix = FloorDiv(spot.x - min_x, STEP);
    const int32_t iy = FloorDiv(spot.y - min_y, STEP);
    if (ix < 0 || iy < 0 || ix >= width || iy >= height) return -1;
    return iy * width + ix;
  };
  const int32_t first = index_of(from);
  if (first < 0 || from.x % STEP != 0 || from.y % STEP != 0) return {};

  struct Came {
    int32_t parent = -2;  // -2 unvisited, -1 the start
    Direction direction = Direction::Right;
  };
  std::vector<Came> came(static_cast<size_t>(width) * height);
  std::vector<Spot> spots(came.size());
  std::queue<int32_t> todo;
  came[first].parent = -1;
  spots[first] = from;
  todo.push(first);
  while (!todo.empty()) {
    const int32_t at = todo.front();
    todo.pop();
    for (Direction direction : DIRECTIONS) {
      const StepOutcome outcome = TryStepFrom(grid, spots[at], direction, blocks);
      if (outcome.blocked) {
        // A blocked step into another code is a dead end. A blocked step into target ends the
        // search, and breadth-first order makes the resulting walk the shortest by step count.
        if (outcome.code != target) continue;
        std::vector<Direction> walk = {direction};
        for (int32_t back = at; came[back].parent != -1; back = came[back].parent) {
          walk.push_back(came[back].direction);
        }
        std::reverse(walk.begin(), walk.end());
        return walk;
      }
      const Spot next = SpotAfter(spots[at], direction);
      const int32_t index = index_of(next);
      // Each lattice spot is queued once, keeping its parent and incoming direction for rebuilding
      // the walk.
      if (index < 0 || came[index].parent != -2) continue;
      came[index] = {at, direction};
      spots[index] = next;
      todo.push(index);
    }
  }
  return {};
}

std::vector<Spot> ReachableSpots(const TownGrid& grid, Spot from, const BlockRule& blocks) {
  const int32_t min_x = -START_X - SLACK, max_x = grid.columns * CELL_W + SLACK - START_X;
  const int32_t min_y = -START_Y - SLACK, max_y = grid.rows * CELL_H + SLACK - START_Y;
  std::set<Spot> seen = {from};
  std::vector<Spot> spots = {from};
  // spots doubles as the queue. New spots are appended while at moves forward, so the result
  // starts with from, in discovery order.
  for (size_t at = 0; at < spots.size(); ++at) {
    for (Direction direction : DIRECTIONS) {
      if (TryStepFrom(grid, spots[at], direction, blocks).blocked) continue;
      const Spot next = SpotAfter(spots[at], direction);
      if (next.x < min_x || next.x > max_x || next.y < min_y || next.y > max_y) continue;
      if (seen.insert(next).second) spots.push_back(next);
    }
  }
  return spots;
}

const char* DirectionName(Direction direction) {
  switch (direction) {
    case Direction::Right:
      return "Right";
    case Direction::Left:
      return "Left";
    case Direction::Up:
      return "Up";
    case Direction::Down:
      return "Down";
  }
  return "?";
}

int ArrowKeyOf(Direction direction) {
  switch (direction) {
    case Direction::Right:
      return platform::VK_RIGHT;
    case Direction::Left:
      return platform::VK_LEFT;
    case Direction::Up:
      return platform::VK_UP;
    case Direction::Down:
      return platform::VK_DOWN;
  }
  return 0;
}
