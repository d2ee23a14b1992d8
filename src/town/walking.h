// One 10-pixel step of the player, the collision test against the town cells and screen entry.
#pragma once

#include <cstdint>

enum class Direction { Right, Left, Up, Down };

void TryStep(Direction direction);
// Whether a cell of this code stops the player, with the roster as it stands.
bool CellBlocks(int32_t code);
