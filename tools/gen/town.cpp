// The town picture: streets, sidewalks, the park, the buildings with their neon signs, the
// places where the hoes stand and the brick wall around it all, drawn from the town layout.
#include <algorithm>
#include <vector>

#include "picture_set.h"
#include "text_painter.h"
#include "town_art.h"
#include "town_geometry.h"
#include "town_layout.h"

namespace gen {
namespace {

struct Lamp {
  int x, y;  // foot of the post
};

std::vector<Lamp> PlaceLamps() {
  std::vector<Lamp> lamps;
  // Along every sidewalk row, every sixth column, on plain sidewalk by the road.
  for (int i = 1; i < kTownRows - 1; ++i)
    for (int j = 3; j < kTownColumns - 1; j += 6) {
      if (TileAt(i, j).symbol != '.') continue;
      const bool road_below = TileAt(i + 1, j).ground == Ground::Road;
      const bool road_above = TileAt(i - 1, j).ground == Ground::Road;
      if (!road_below && !road_above) continue;
      const Box b = CellBox(i, j);
      lamps.push_back({b.cx(), road_below ? b.y1 - 3 : b.y0 + 8});
    }
  return lamps;
}

// Light falling on the ground from the lamps, 0 to about 450.
std::vector<int> LightMap(int w, int h, const std::vector<Lamp>& lamps) {
  std::vector<int> light(size_t(w) * h, 0);
  for (const Lamp& l : lamps) {
    const int rx = 30, ry = 20;
    for (int y = std::max(0, l.y - ry); y < std::min(h, l.y + ry); ++y)
      for (int x = std::max(0, l.x - rx); x < std::min(w, l.x + rx); ++x) {
        const int d =
            (x - l.x) * (x - l.x) * 1000 / (rx * rx) + (y - l.y) * (y - l.y) * 1000 / (ry * ry);
        if (d < 1000) light[size_t(y) * w + x] += (1000 - d) * (1000 - d) / 1000 * 420 / 1000;
      }
  }
  return light;
}

void PaintGround(Canvas& c, const std::vector<int>& light) {
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j) {
      const TownTile t = TileAt(i, j);
      const Box b = CellBox(i, j);
      for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
          const int lit = light[size_t(y) * c.width + x];
          const uint32_t n = Hash(x, y, 7) % 100;
          switch (t.ground) {
            case Ground::Road:
              c.Set(x, y, DitherRamp(kAsphalt, 120 + int(n) + lit, x, y));
              break;
            case Ground::Grass:
            case Ground::Tree:
              c.Set(x, y, DitherRamp(kGrass, 150 + int(n) * 2 + lit, x, y));
              break;
            default: {
              // Square paving slabs with darker joints.
              const bool joint = (x % 9 == 0) || (y % 9 == 0);
              c.Set(x, y,
                    DitherRamp(kConcrete, (joint ? 110 : 200) + int(n / 3) + lit * 2 / 3, x, y));
              break;
            }
          }
        }
    }
}

// Curbs where sidewalk meets road, dashed centre lines and crosswalks at the alleys.
void PaintRoadMarks(Canvas& c) {
  for (int i = 1; i < kTownRows - 1; ++i) {
    if (TileAt(i, 5).ground != Ground::Road) continue;
    const Box row = CellsBox(i, 1, i, kTownColumns - 2);
    if (TileAt(i - 1, 5).ground != Ground::Road)
      FillRect(c, row.x0, row.y0, row.width(), 2, kConcrete.at(10));
    if (TileAt(i + 1, 5).ground != Ground::Road) {
      FillRect(c, row.x0, row.y1 - 2, row.width(), 2, kConcrete.at(9));
      FillRect(c, row.x0, row.y1, row.width(), 1, kConcrete.at(2));
    }
  }
  // Bands of road rows.
  for (int i = 1; i < kTownRows - 1;) {
    if (TileAt(i, 5).ground != Ground::Road) {
      ++i;
      continue;
    }
    int last = i;
    while (TileAt(last + 1, 5).ground == Ground::Road) ++last;
    const Box band = CellsBox(i, 1, last, kTownColumns - 2);
    const int mid = (band.y0 + band.y1) / 2;
    for (int x = band.x0 + 4; x < band.x1 - 4; x += 14)
      FillRect(c, x, mid - 1, 8, 2, ClothRamp(kClothYellow).at(1));
    // Crosswalks in line with every alley that meets this band.
    for (int j = 1; j < kTownColumns - 1; ++j) {
      const bool alley = TileAt(last + 1, j).ground == Ground::Sidewalk &&
                         TileAt(last + 2, j).ground == Ground::Sidewalk &&
                         (TileAt(last + 2, j - 1).ground == Ground::Building ||
                          TileAt(last + 2, j + 1).ground == Ground::Building ||
                          TileAt(last + 2, j - 1).ground == Ground::Edge);
      if (!alley || last - i < 1) continue;
      const Box cell = CellsBox(i, j, last, j);
      FillRect(c, cell.x0, band.y0 + 2, cell.width(), band.height() - 4, kAsphalt.at(2));
      for (int y = band.y0 + 4; y < band.y1 - 4; y += 6)
        FillRect(c, cell.x0 + 2, y, cell.width() - 4, 3, kConcrete.at(9));
    }
    i = last + 1;
  }
}

void PaintEdgeWall(Canvas& c) {
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j)
      if (TileAt(i, j).ground == Ground::Edge) PaintBrickWall(c, CellBox(i, j));
  // A coping stone along the inner side of the wall.
  const Box inner = CellsBox(1, 1, kTownRows - 2, kTownColumns - 2);
  FrameRect(c, inner.x0 - 1, inner.y0 - 1, inner.width() + 2, inner.height() + 2, kConcrete.at(8));
  FrameRect(c, inner.x0 - 2, inner.y0 - 2, inner.width() + 4, inner.height() + 4, kConcrete.at(4));
}

void PaintLamps(Canvas& c, const std::vector<Lamp>& lamps) {
  for (const Lamp& l : lamps) {
    FillEllipse(c, l.x + 1, l.y, 3, 1, kAsphalt.at(0));
    FillRect(c, l.x - 1, l.y - 22, 2, 22, kSteel.at(1));
    FillRect(c, l.x - 1, l.y - 22, 1, 22, kSteel.at(2));
    FillRect(c, l.x - 3, l.y - 25, 6, 3, kSteel.at(0));
    FillRect(c, l.x - 2, l.y - 23, 4, 2, kWindow.at(7));
    Glow(c, l.x, l.y - 22, 6, 5, kWindow, 600);
    FillRect(c, l.x - 2, l.y - 23, 4, 1, kCream.at(3));
  }
}

void PaintTrees(Canvas& c) {
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j) {
      if (TileAt(i, j).ground != Ground::Tree) continue;
      const Box b = CellBox(i, j);
      const int cx = b.cx(), cy = b.y0 + b.height() / 2 + 2;
      FillEllipse(c, cx + 2, cy + 10, 10, 4, kGrass.at(0));
      FillRect(c, cx - 1, cy, 3, 11, kWood.at(2));
      FillCircle(c, cx, cy - 4, 10, kGrass.at(2));
      FillCircle(c, cx - 4, cy - 2, 6, kGrass.at(3));
      FillCircle(c, cx + 4, cy - 6, 6, kGrass.at(4));
      FillCircle(c, cx - 2, cy - 8, 4, kGrass.at(6));
      for (int k = 0; k < 9; ++k) {
        const uint32_t h = Hash(i * 31 + k, j, 3);
        c.Set(cx - 7 + int(h % 14), cy - 12 + int((h >> 8) % 14), kGrass.at(8));
      }
    }
}

// Flower beds and a gravel path across the park.
void PaintParkDetails(Canvas& c) {
  int first = kTownRows, last = -1;
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j)
      if (TileAt(i, j).ground == Ground::Grass)
        first = std::min(first, i), last = std::max(last, i);
  const int path_row = (first + last) / 2;
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j) {
      if (TileAt(i, j).ground != Ground::Grass) continue;
      const Box b = CellBox(i, j);
      if (i == path_row) {
        for (int x = b.x0; x < b.x1; ++x)
          for (int y = b.y0 + 10; y < b.y0 + 18; ++y)
            c.Set(x, y, DitherRamp(kConcrete, 380 + int(Hash(x, y, 2) % 120), x, y));
      }
      for (int k = 0; k < 5; ++k) {
        const uint32_t h = Hash(i * 7 + k, j, 21);
        const int x = b.x0 + int(h % uint32_t(b.width())),
                  y = b.y0 + int((h >> 8) % uint32_t(b.height()));
        if (y >= b.y0 + 9 && y < b.y0 + 19 && i == path_row) continue;
        const uint8_t petal = (h >> 16) % 3 == 0   ? NeonRamp(kNeonPink).at(3)
                              : (h >> 16) % 3 == 1 ? ClothRamp(kClothYellow).at(2)
                                                   : ClothRamp(kClothWhite).at(3);
        c.Set(x, y, petal);
        c.Set(x + 1, y, kGrass.at(1));
      }
    }
}

void PaintHoePlaces(Canvas& c) {
  for (const HoePlace& p : TownHoePlaces()) {
    const Box b = CellBox(p.row, p.column);
    const int cx = b.cx() + 1, cy = b.y1 - 6;
    Glow(c, cx, cy, 14, 6, NeonRamp(kNeonPink), 450);
    RingEllipse(c, cx, cy, 10, 4, 1, NeonRamp(kNeonPink).at(2));
    FillEllipse(c, cx, cy, 7, 2, NeonRamp(kNeonPink).at(1));
    const std::string number = std::to_string(p.number);
    DrawShadowText(c, number, CenteredX(number, 9, cx), b.y0 + 5, 9, NeonRamp(kNeonPink).at(3),
                   kBlack, 1);
  }
}

void PaintManholes(Canvas& c) {
  const Point holes[] = {{2, 6}, {3, 15}, {10, 8}, {11, 25}, {16, 20}, {3, 27}};
  for (const Point& h : holes) {
    const Box b = CellBox(h.x, h.y);
    FillEllipse(c, b.cx(), b.y0 + b.height() / 2, 6, 3, kAsphalt.at(1));
    RingEllipse(c, b.cx(), b.y0 + b.height() / 2, 6, 3, 1, kAsphalt.at(5));
    Line(c, b.cx() - 3, b.y0 + b.height() / 2, b.cx() + 3, b.y0 + b.height() / 2, kAsphalt.at(4));
  }
}

}  // namespace

void AddTownPicture(PictureList& out) {
  const int w = kTownSheet.frame_width, h = kTownSheet.frame_height;
  Canvas town(w, h, kBlack);
  const std::vector<Lamp> lamps = PlaceLamps();
  PaintGround(town, LightMap(w, h, lamps));
  PaintRoadMarks(town);
  PaintManholes(town);
  PaintParkDetails(town);
  PaintHoePlaces(town);
  PaintTrees(town);
  for (const Building& b : TownBuildings()) PaintBuilding(town, b);
  PaintLamps(town, lamps);
  PaintEdgeWall(town);

  Canvas sheet = SheetTemplate(w, h, 1, kBlack);
  PlaceFrame(sheet, town, 0);
  out.push_back({"TOWN18BIT.BMP", std::move(sheet)});
}

}  // namespace gen
