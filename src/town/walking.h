// One 10-pixel step of the player, the collision test against the town cells and screen entry.
#pragma once

#include <cstdint>

enum class Direction { Right, Left, Up, Down };

void TryStep(Direction direction);
// Whether a step in `direction` runs into the cell whose screen box now starts at (cx, cy): the
// player's leading edge, and one of two points 5 pixels in from its ends, strictly inside it.
bool StepHitsCell(Direction direction, int32_t cx, int32_t cy);
// Whether a cell of this code stops the player, with the roster as it stands.
bool CellBlocks(int32_t code);
