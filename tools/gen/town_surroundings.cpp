// What lies around the town picture, at its scale: the fenced park going on to the left and up,
// a back street with more buildings behind the top row, and the harbour to the right and below,
// with boats. The window lays it wherever the view reaches past the town picture, so it only
// has to carry on what the town picture shows at its edges; where the town picture itself lies
// it stays black.
#include <algorithm>
#include <cstdlib>

#include "picture_set.h"
#include "town_art.h"
#include "town_geometry.h"

namespace gen {
namespace {

// How far the surroundings reach past each edge, in town picture pixels: more than the view
// ever shows of them (about 64 to the side and 44 above, from the places the player can reach).
constexpr int kMarginX = 96;
constexpr int kMarginY = 64;

// The back street behind the top row of buildings and the buildings beyond it.
constexpr int kBackStreet = 18;
constexpr int kBackFront = 22;

enum class Around { Town, Park, Water, BackStreet, Block };

struct Layout {
  int width = kTownSheet.frame_width;
  int height = kTownSheet.frame_height;
  int park_bottom = CellBox(kTownRows - 3, 0).y1;    // where the park meets the harbour, left
  int park_right = CellBox(0, 4).x1;                 // where the park ends along the top
  int water_left = CellBox(0, kTownColumns - 2).x0;  // where the harbour starts along the top

  // What lies at a point given in the town picture's own pixels.
  Around At(int x, int y) const {
    if (x >= 0 && y >= 0 && x < width && y < height) return Around::Town;
    if (x >= width || y >= height) return Around::Water;
    if (x < 0) return y < park_bottom ? Around::Park : Around::Water;
    // Above the town.
    if (x < park_right) return Around::Park;
    if (x >= water_left) return Around::Water;
    return y >= -kBackStreet ? Around::BackStreet : Around::Block;
  }
};

// The same textures as the town's ground, continued: dither and noise follow the town
// picture's own pixel positions, moved so that they stay positive.
int Px(int x) {
  return x + 1024;
}

// The park's gravel path, winding on above the town as it does inside it.
int ParkPathX(int y) {
  const int t = ((y % 200) + 200) % 200;
  return 44 + (t < 100 ? t : 200 - t) / 5;
}

void PaintGround(Canvas& c, const Layout& l) {
  for (int cy = 0; cy < c.height; ++cy)
    for (int cx = 0; cx < c.width; ++cx) {
      const int x = cx - kMarginX, y = cy - kMarginY;
      const int n = int(Hash(Px(x), Px(y), 7) % 100);
      switch (l.At(x, y)) {
        case Around::Park:
          c.Set(cx, cy, DitherRamp(kGrass, 90 + n * 2, Px(x), Px(y)));
          break;
        case Around::Water: {
          c.Set(cx, cy, DitherRamp(kSky, 150 + n / 2, Px(x), Px(y)));
          const int group = (Px(x) + (Px(y) * 5) % 7) / 7;
          if (Px(y) % 3 == 0 && Hash(group, Px(y), 31) % 7 == 0)
            c.Set(cx, cy, kSky.at(5 + int(Hash(group, Px(y), 32) % 2)));
          break;
        }
        case Around::BackStreet:
          c.Set(cx, cy, DitherRamp(kAsphalt, 100 + n, Px(x), Px(y)));
          break;
        default:
          break;
      }
    }
}

// The park: its path going on upwards, and trees all over the rest, clear of the town picture's
// edge (whose own trees stand inside it) and of the harbour.
void PaintPark(Canvas& c, const Layout& l) {
  for (int y = -kMarginY; y < 0; ++y)
    for (int x = ParkPathX(y) - 4; x < ParkPathX(y) + 4; ++x)
      if (l.At(x, y) == Around::Park && l.At(x + 4, y) == Around::Park)
        c.Set(x + kMarginX, y + kMarginY,
              DitherRamp(kConcrete, 330 + int(Hash(Px(x), Px(y), 5) % 120), Px(x), Px(y)));
  for (int ty = -kMarginY + 6; ty < l.park_bottom; ty += 22)
    for (int tx = -kMarginX + 6; tx < l.park_right; tx += 22) {
      const uint32_t h = Hash(Px(tx), Px(ty), 9);
      const int x = tx + int(h % 9) - 4, y = ty + int((h >> 8) % 9) - 4;
      const int r = 7 + int((h >> 16) % 4);
      const int clear = r + 3;
      bool fits = true;
      for (const Point& p : {Point{x - clear, y - clear}, Point{x + clear, y - clear},
                             Point{x - clear, y + clear}, Point{x + clear, y + clear}})
        fits = fits && l.At(p.x, p.y) == Around::Park;
      if (!fits || (y < 0 && std::abs(x - ParkPathX(y)) < r + 4)) continue;
      PaintTree(c, x + kMarginX, y + kMarginY, r, h);
    }
  // The park ends at the harbour on a stone edge.
  FillRect(c, 0, l.park_bottom + kMarginY, kMarginX, 2, kConcrete.at(4));
}

// Behind the top row: a back street along the town's roofs, a curb, and across it a row of
// plain buildings, their fronts to the street and their roofs beyond.
void PaintBackStreet(Canvas& c, const Layout& l) {
  const int left = l.park_right + kMarginX, right = l.water_left + kMarginX;
  const int street_top = kMarginY - kBackStreet;
  FillRect(c, left, street_top, right - left, 2, kConcrete.at(8));  // the curb
  for (int x = left + 6; x + 8 < right; x += 24)                    // a dashed line down its middle
    FillRect(c, x, kMarginY - kBackStreet / 2, 8, 1, kAsphalt.at(8));
  int x = left;
  for (int k = 0; x < right; ++k) {
    const int w = std::min(right - x, 70 + int(Hash(k, 3, 21) % 60));
    const Box front{x, street_top - kBackFront, x + w, street_top};
    const Box roof{x, 0, x + w, front.y0};
    PaintPlainBuilding(c, roof, front, Hash(k, 5, 21));
    FillRect(c, x + w, 0, 2, street_top, kAsphalt.at(0));  // a narrow gap between two
    x += w + 2;
  }
}

void PaintBoats(Canvas& c, const Layout& l) {
  const int right = kMarginX + l.width, below = kMarginY + l.height;
  PaintBoat(c, right + 24, kMarginY + 90, 56, 16, 4);
  PaintBoat(c, right + 12, kMarginY + 300, 60, 18, 5);
  PaintBoat(c, kMarginX + 430, below + 30, 64, 16, 6);
  PaintBoat(c, kMarginX + 90, below + 36, 48, 14, 7);
}

}  // namespace

Canvas DrawTownSurroundings() {
  const Layout l;
  Canvas c(l.width + 2 * kMarginX, l.height + 2 * kMarginY, kBlack);
  PaintGround(c, l);
  PaintPark(c, l);
  PaintBackStreet(c, l);
  PaintBoats(c, l);
  // The town picture's own place stays empty: the window never shows this picture there.
  FillRect(c, kMarginX, kMarginY, l.width, l.height, kBlack);
  return c;
}

void AddTownSurroundings(PictureList& out) {
  out.push_back({"TownSurround.BMP", DrawTownSurroundings()});
}

}  // namespace gen
