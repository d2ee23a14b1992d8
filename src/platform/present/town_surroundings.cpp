/*
 * Makes a copy of the 8-bit frame with the town's surroundings laid in, or returns the frame
 * untouched. It does so only when there are pixels, surroundings and a town on screen, and some
 * play area, clipped to the screen, reaches past the town rectangle. Black play-area pixels
 * outside the town are then filled, using the same stretch the town is drawn with.
 */
#include "platform/present/town_surroundings.h"

#include <algorithm>
#include <cstring>

#include "platform/present/view_notes.h"

namespace platform {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  // Rounds toward minus infinity: columns left of the town give negative offsets, and -7 / 2 must
  // give -4, not -3, so the stretch carries on evenly past the edge.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct Span {
  int32_t left, top, right, bottom;
};

}  // namespace

const DisplaySource& WithTownSurroundings(const DisplaySource& source, std::vector<uint8_t>& buffer,
                                          DisplaySource& composed) {
  int32_t town_x = 0;
  int32_t town_y = 0;
  const TownSurroundings& around = GetTownSurroundings();
  if (!source.pixels || around.pixels.empty() || around.drawn_width <= 0 ||
      around.drawn_height <= 0 || !TownShownAt(town_x, town_y)) {
    return source;
  }
  const Span town{town_x, town_y, town_x + around.drawn_width, town_y + around.drawn_height};
  const Span screen{0, 0, source.width, source.height};
  bool beyond = false;
  for (const KeyArea& area : around.play_area) {
    const Span a{std::max(area.x, screen.left), std::max(area.y, screen.top),
                 std::min(area.x + area.w, screen.right), std::min(area.y + area.h, screen.bottom)};
    if (a.left >= a.right || a.top >= a.bottom) continue;
    if (a.left < town.left || a.right > town.right || a.top < town.top || a.bottom > town.bottom) {
      beyond = true;
    }
  }
  if (!beyond) return source;

  const size_t row = static_cast<size_t>(source.width);
  buffer.resize(row * static_cast<size_t>(source.height));
  for (int32_t y = 0; y < source.height; ++y) {
    std::memcpy(&buffer[row * y], source.pixels + static_cast<size_t>(y) * source.pitch, row);
  }
  // The surroundings' pixel under each column and row of the screen: the town picture's own
  // stretch, carried on past its edges.
  std::vector<int32_t> column(row);
  for (int32_t x = 0; x < source.width; ++x) {
    // With the town drawn 400 wide showing 200 surroundings columns from town_left 50, screen
    // column town_x - 4 maps to floor(-800 / 400) + 50 = 48.
    column[static_cast<size_t>(x)] = static_cast<int32_t>(
        FloorDiv(static_cast<int64_t>(x - town_x) * around.town_width, around.drawn_width) +
        around.town_left);
  }
  for (const KeyArea& area : around.play_area) {
    const int32_t top = std::max(area.y, 0);
    const int32_t bottom = std::min(area.y + area.h, source.height);
    const int32_t left = std::max(area.x, 0);
    const int32_t right = std::min(area.x + area.w, source.width);
    for (int32_t y = top; y < bottom; ++y) {
      const bool row_in_town = y >= town.top && y < town.bottom;
      const int64_t sy =
          FloorDiv(static_cast<int64_t>(y - town_y) * around.town_height, around.drawn_height) +
          around.town_top;
      if (sy < 0 || sy >= around.height) continue;
      const uint8_t* from = &around.pixels[static_cast<size_t>(sy) * around.width];
      uint8_t* out = &buffer[row * y];
      for (int32_t x = left; x < right; ++x) {
        // Pixels inside the town rectangle belong to the town picture, whatever their colour.
        if (row_in_town && x >= town.left && x < town.right) continue;
        if (out[x] != 0) continue;  // something was drawn there
        const int32_t sx = column[static_cast<size_t>(x)];
        if (sx >= 0 && sx < around.width) out[x] = from[sx];
      }
    }
  }
  // The returned frame's pixels live in buffer, so buffer must outlive its use, and the next call
  // overwrites it.
  composed = source;
  composed.pixels = buffer.data();
  composed.pitch = source.width;
  return composed;
}

}  // namespace platform
