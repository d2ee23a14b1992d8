// Where the player stands in the town, as his offset in pixels from his starting spot, right and
// down positive (the town scrolls the other way: town_x = -770 - x, town_y = 50 - y), and where
// one 10-pixel step takes him.
#pragma once

#include <cstdint>

#include "town/walking.h"

struct Spot {
  int32_t x = 0;
  int32_t y = 0;
  auto operator<=>(const Spot&) const = default;
};

inline Spot SpotAfter(Spot from, Direction direction) {
  constexpr int32_t STEP = 10;
  switch (direction) {
    case Direction::Right:
      return {from.x + STEP, from.y};
    case Direction::Left:
      return {from.x - STEP, from.y};
    case Direction::Up:
      return {from.x, from.y - STEP};
    case Direction::Down:
      return {from.x, from.y + STEP};
  }
  return from;
}
