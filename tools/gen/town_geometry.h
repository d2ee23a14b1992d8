// Where the world file's cells fall on the town picture. On screen a cell is 50 x 70 pixels and
// cell (i, j) covers x 50j - 15 to 50j + 35, y 70i - 45 to 70i + 25 from the picture's corner;
// the picture itself is drawn stretched from 672 x 507 to 1472 x 1152.
#pragma once

#include <algorithm>

#include "canvas.h"
#include "game_tables.h"

namespace gen {

inline int PictureX(int screen_x) {
  return std::clamp(screen_x * kTownSheet.frame_width / kTownDrawnWidth, 0, kTownSheet.frame_width);
}
inline int PictureY(int screen_y) {
  return std::clamp(screen_y * kTownSheet.frame_height / kTownDrawnHeight, 0,
                    kTownSheet.frame_height);
}

// The picture area of cells rows top..bottom, columns left..right (inclusive).
inline Box CellsBox(int top, int left, int bottom, int right) {
  return {PictureX(50 * left - 15), PictureY(70 * top - 45), PictureX(50 * right + 35),
          PictureY(70 * bottom + 25)};
}
inline Box CellBox(int row, int column) {
  return CellsBox(row, column, row, column);
}

}  // namespace gen
