// Walks through the town planned from the world file alone, with the game's step and collision
// rule, so that a changed town changes the walks instead of silently breaking a scripted game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/town_spot.h"
#include "town/walking.h"

// The town grid as the world file gives it: cell codes row by row (9 already read as 0).
struct TownGrid {
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<int32_t> codes;

  int32_t Code(int32_t row, int32_t column) const;
};

bool ReadTownGrid(const std::string& path, TownGrid& grid);

// Which cell codes stop the player.
using BlockRule = std::function<bool(int32_t code)>;

struct StepOutcome {
  bool blocked = false;
  int32_t code = 0;  // the first blocking cell hit, in row order, when blocked
};

// One 10-pixel step: it is taken back when any cell it runs into blocks, and the screen that
// opens is that of the first blocking cell in row order.
StepOutcome TryStepFrom(const TownGrid& grid, Spot from, Direction direction,
                        const BlockRule& blocks);

// The shortest walk from `from` whose last step runs into a cell coded `target` (and so opens
// its screen) while every step before it is free. Empty when there is none.
std::vector<Direction> PlanWalk(const TownGrid& grid, Spot from, int32_t target,
                                const BlockRule& blocks);

// Every spot a walk from `from` can reach.
std::vector<Spot> ReachableSpots(const TownGrid& grid, Spot from, const BlockRule& blocks);

const char* DirectionName(Direction direction);
// The arrow key that walks that way.
int ArrowKeyOf(Direction direction);
