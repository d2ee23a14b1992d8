// A key's place on the 800 x 600 picture, in game pixels: a cap the picture draws, a button laid
// over it, an answer of the end question. A click or a tap inside it presses the key.
#pragma once

#include <cstdint>

namespace platform {

struct KeyArea {
  int vk = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;

  bool Contains(int32_t px, int32_t py) const {
    return px >= x && px < x + w && py >= y && py < y + h;
  }
  bool operator==(const KeyArea&) const = default;
};

}  // namespace platform
