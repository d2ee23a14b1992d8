// The scenery beyond the town's walls: the harbour with its boats, the fenced park with its trees
// and pond, the kiosk, and the railing and fence that show where the streets end.
#include <algorithm>
#include <array>

#include "picture_set.h"
#include "town_art.h"

namespace gen {
namespace {

// The cell under a picture pixel, looked up through the cells' own boxes.
struct CellIndex {
  std::array<int, 1024> column{};
  std::array<int, 1024> row{};
  CellIndex() {
    column.fill(-1);
    row.fill(-1);
    for (int j = 0; j < kTownColumns; ++j) {
      const Box b = CellBox(0, j);
      for (int x = b.x0; x < b.x1; ++x) column[size_t(x)] = j;
    }
    for (int i = 0; i < kTownRows; ++i) {
      const Box b = CellBox(i, 0);
      for (int y = b.y0; y < b.y1; ++y) row[size_t(y)] = i;
    }
  }
};

const CellIndex& Cells() {
  static const CellIndex index;
  return index;
}

// The ground under a picture pixel; outside the grid counts as the park.
Ground GroundAt(int x, int y) {
  if (x < 0 || y < 0 || x >= 1024 || y >= 1024) return Ground::Park;
  const int j = Cells().column[size_t(x)], i = Cells().row[size_t(y)];
  if (i < 0 || j < 0) return Ground::Park;
  return TileAt(i, j).ground;
}

// How far (up to `limit`) the pixel lies inside ground of its own kind, measured along the axes.
int DepthInside(int x, int y, int limit) {
  const Ground g = GroundAt(x, y);
  for (int d = 1; d <= limit; ++d)
    if (GroundAt(x - d, y) != g || GroundAt(x + d, y) != g || GroundAt(x, y - d) != g ||
        GroundAt(x, y + d) != g)
      return d - 1;
  return limit;
}

// A motor boat moored in the harbour, bow to the right: its hull side with a stripe, the deck
// seen from above and a cabin with lit windows.
void Boat(Canvas& c, int x0, int cy, int length, int beam, uint32_t seed) {
  const int x1 = x0 + length, b = beam / 2;
  FillEllipse(c, x0 + length / 2 + 2, cy + b + 4, length / 2 + 2, 3, kSky.at(1));
  FillPolygon(c,
              {{x0, cy - b + 2},
               {x1 - 9, cy - b + 2},
               {x1, cy},
               {x1 - 7, cy + b + 4},
               {x0 + 1, cy + b + 4}},
              kCream.at(2));
  FillRect(c, x0 + 1, cy + b + 1, length - 9, 2,
           ClothRamp(seed % 2 ? kClothBlue : kClothRed).at(1));
  FillPolygon(c,
              {{x0 + 1, cy - b},
               {x1 - 10, cy - b},
               {x1 - 2, cy - 1},
               {x1 - 10, cy + b - 1},
               {x0 + 1, cy + b - 1}},
              kCream.at(3));
  FillPolygon(c,
              {{x0 + 3, cy - b + 2},
               {x1 - 11, cy - b + 2},
               {x1 - 5, cy - 1},
               {x1 - 11, cy + b - 3},
               {x0 + 3, cy + b - 3}},
              kWood.at(4));
  const int cx0 = x0 + length / 5, cw = length * 2 / 5;
  FillRect(c, cx0, cy - b + 1, cw, beam - 3, kCream.at(3));
  FillRect(c, cx0 + 1, cy - b + 2, cw - 2, beam - 7, kGray.at(12));
  for (int x = cx0 + 3; x + 3 < cx0 + cw; x += 5) FillRect(c, x, cy + b - 5, 3, 2, kWindow.at(5));
  FrameRect(c, cx0, cy - b + 1, cw, beam - 3, kGray.at(6));
}

void Tree(Canvas& c, int cx, int cy, int r, uint32_t seed) {
  FillEllipse(c, cx + 3, cy + r - 1, r, r / 2 + 1, kGrass.at(0));
  FillCircle(c, cx, cy, r, kGrass.at(2));
  FillCircle(c, cx - r / 3, cy + r / 4, r * 2 / 3, kGrass.at(3));
  FillCircle(c, cx + r / 4, cy - r / 4, r / 2 + 1, kGrass.at(4));
  FillCircle(c, cx - r / 4, cy - r / 2, r / 3 + 1, kGrass.at(6));
  for (int k = 0; k < r; ++k) {
    const uint32_t h = Hash(k, int(seed), 3);
    c.Set(cx - r + 2 + int(h % uint32_t(2 * r - 3)),
          cy - r + 2 + int((h >> 8) % uint32_t(2 * r - 3)), kGrass.at(8));
  }
}

// The gravel path through the park winds gently from the top of the picture to the bottom.
int ParkPathX(int y) {
  const int t = y % 200;
  return 44 + (t < 100 ? t : 200 - t) / 5;
}

}  // namespace

void PaintTree(Canvas& c, int cx, int cy, int r, uint32_t seed) {
  Tree(c, cx, cy, r, seed);
}

void PaintBoat(Canvas& c, int x0, int cy, int length, int beam, uint32_t seed) {
  Boat(c, x0, cy, length, beam, seed);
}

void PaintHarbour(Canvas& c) {
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (GroundAt(x, y) != Ground::Water) continue;
      // Ripples: short light dashes, offset row by row.
      const int group = (x + (y * 5) % 7) / 7;
      if (y % 3 == 0 && Hash(group, y, 31) % 7 == 0)
        c.Set(x, y, kSky.at(5 + int(Hash(group, y, 32) % 2)));
    }
  Boat(c, 584, 176, 62, 18, 1);
  Boat(c, 600, 372, 48, 16, 2);
  Boat(c, 268, 486, 66, 16, 3);
}

void PaintFencedPark(Canvas& c) {
  // The path and the pond first, then the trees and benches over the lawn.
  for (int y = 0; y < c.height; ++y)
    for (int x = ParkPathX(y) - 4; x < ParkPathX(y) + 4; ++x)
      if (GroundAt(x, y) == Ground::Park && DepthInside(x, y, 3) >= 3)
        c.Set(x, y, DitherRamp(kConcrete, 330 + int(Hash(x, y, 5) % 120), x, y));
  const int pond_x = 56, pond_y = 262;
  FillEllipse(c, pond_x, pond_y, 30, 17, kConcrete.at(5));
  FillEllipse(c, pond_x, pond_y, 28, 15, kSky.at(4));
  for (int k = 0; k < 12; ++k) {
    const uint32_t h = Hash(k, 4, 17);
    const int x = pond_x - 22 + int(h % 44), y = pond_y - 10 + int((h >> 8) % 20);
    FillRect(c, x, y, 4, 1, kSky.at(7));
  }
  FillEllipse(c, pond_x - 8, pond_y + 3, 3, 2, kGrass.at(5));  // a lily pad
  for (int ty = 6; ty < c.height; ty += 22)
    for (int tx = 6; tx < 110; tx += 22) {
      const uint32_t h = Hash(tx, ty, 9);
      const int x = tx + int(h % 9) - 4, y = ty + int((h >> 8) % 9) - 4, r = 7 + int((h >> 16) % 4);
      if (GroundAt(x, y) != Ground::Park || DepthInside(x, y, r + 4) < r + 4) continue;
      if (std::abs(x - ParkPathX(y)) < r + 4) continue;
      if ((x - pond_x) * (x - pond_x) * 4 + (y - pond_y) * (y - pond_y) * 9 < 52 * 52 * 4) continue;
      Tree(c, x, y, r, h);
    }
  for (const int y : {120, 200, 350, 420}) {
    const int x = ParkPathX(y) + 7;
    if (GroundAt(x + 6, y) != Ground::Park) continue;
    FillRect(c, x, y, 3, 10, kWood.at(2));
    FillRect(c, x + 3, y + 1, 1, 8, kWood.at(4));
  }
}

void PaintKiosks(Canvas& c) {
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j) {
      if (TileAt(i, j).ground != Ground::Kiosk) continue;
      const Box b = CellBox(i, j);
      const int x = b.x0 + 3, w = b.width() - 6, top = b.y0 + 6, bottom = b.y1 - 3;
      FillRect(c, x + 2, bottom - 1, w, 3, kAsphalt.at(0));  // shadow
      FillRect(c, x, top + 6, w, bottom - top - 6, ClothRamp(kClothGreen).at(0));
      // The lit hatch full of magazines, the striped roof over it.
      FillRect(c, x + 2, top + 9, w - 4, 9, kWindow.at(6));
      for (int k = 0; k < (w - 6) / 3; ++k)
        FillRect(c, x + 3 + k * 3, top + 12, 2, 5, ClothRamp(int(Hash(k, i, j) % 8)).at(2));
      for (int k = 0; k < w + 2; ++k)
        FillRect(c, x - 1 + k, top, 1, 6,
                 (k / 3) % 2 ? ClothRamp(kClothGreen).at(2) : ClothRamp(kClothWhite).at(2));
      FillRect(c, x - 1, top + 6, w + 2, 1, ClothRamp(kClothGreen).at(0));
    }
}

void PaintLampReflection(Canvas& c, int x, int y) {
  int water = y;
  while (water < std::min(c.height, y + 40) && GroundAt(x, water) != Ground::Water) ++water;
  if (water >= std::min(c.height, y + 40)) return;
  // Dashes that narrow and thin out away from the quay: light broken up by the ripples.
  for (int k = 0; water + 4 + k * 3 < c.height && k < 12; ++k) {
    const int half = std::max(0, 3 - k / 3);
    const uint8_t shade = kWindow.at(std::max(2, 6 - k / 2));
    FillRect(c, x - half + int(Hash(k, x, 41) % 3) - 1, water + 4 + k * 3, 2 * half + 1, 1, shade);
  }
}

void PaintTownEdges(Canvas& c) {
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j) {
      const TownTile t = TileAt(i, j);
      if (!Walkable(t) && t.ground != Ground::Kiosk) continue;
      const Box b = CellBox(i, j);
      const auto beside = [](int row, int column) {
        if (row < 0 || column < 0 || row >= kTownRows || column >= kTownColumns)
          return Ground::Park;
        return TileAt(row, column).ground;
      };
      // Water below: a railing on the quay's stone edge, its wall dropping to the water. All of
      // it stands beyond the sidewalk, where the player cannot go.
      if (beside(i + 1, j) == Ground::Water) {
        const int w = b.width() + (beside(i, j + 1) == Ground::Water ? 5 : 0);
        FillRect(c, b.x0, b.y1, w, 4, kConcrete.at(10));
        FillRect(c, b.x0, b.y1 + 4, w, 3, kConcrete.at(3));
        FillRect(c, b.x0, b.y1, w, 1, kSteel.at(2));
        for (int x = b.x0 + 2; x < b.x0 + w; x += 6) FillRect(c, x, b.y1, 1, 4, kSteel.at(1));
        MarkUnderfoot(c, {b.x0, b.y1, b.x0 + w, b.y1 + 7}, kSolid);
      }
      // Water to the right.
      if (beside(i, j + 1) == Ground::Water) {
        FillRect(c, b.x1, b.y0, 3, b.height(), kConcrete.at(10));
        FillRect(c, b.x1 + 3, b.y0, 2, b.height(), kConcrete.at(3));
        FillRect(c, b.x1, b.y0, 1, b.height(), kSteel.at(2));
        for (int y = b.y0 + 2; y < b.y1; y += 6) FillRect(c, b.x1, y, 3, 1, kSteel.at(1));
        MarkUnderfoot(c, {b.x1, b.y0, b.x1 + 5, b.y1}, kSolid);
      }
      // The park to the left, above or below: a hedge behind an iron fence.
      const auto fence = [&c](int x, int y, int w, int h, bool across) {
        for (int yy = y; yy < y + h; ++yy)
          for (int xx = x; xx < x + w; ++xx)
            c.Set(xx, yy, DitherRamp(kGrass, 160 + int(Hash(xx / 2, yy / 2, 8) % 200), xx, yy));
        MarkUnderfoot(c, {x, y, x + w, y + h}, kSolid);
        if (across) {
          FillRect(c, x, y + h - 1, w, 1, kSteel.at(0));
          for (int xx = x + 1; xx < x + w; xx += 4) FillRect(c, xx, y + h - 5, 1, 5, kSteel.at(1));
        } else {
          FillRect(c, x + w - 1, y, 1, h, kSteel.at(0));
          for (int yy = y + 1; yy < y + h; yy += 4) FillRect(c, x + w - 3, yy, 3, 1, kSteel.at(1));
        }
      };
      if (beside(i, j - 1) == Ground::Park) fence(b.x0 - 5, b.y0, 5, b.height(), false);
      if (beside(i - 1, j) == Ground::Park) fence(b.x0, b.y0 - 5, b.width(), 5, true);
      if (beside(i + 1, j) == Ground::Park) fence(b.x0, b.y1, b.width(), 5, true);
    }
}

}  // namespace gen
