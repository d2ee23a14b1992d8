// The town picture: streets, sidewalks, the park, the buildings with their neon signs and the
// places where the hoes stand, and beyond the walls the fenced park and the harbour, all drawn
// from the town layout.
#include <algorithm>
#include <vector>

#include "picture_set.h"
#include "town_art.h"
#include "town_geometry.h"
#include "town_layout.h"

namespace gen {
namespace {

struct Lamp {
  int x, y;  // foot of the post
};

bool IsRoad(int row, int column) {
  return row >= 0 && row < kTownRows && column >= 0 && column < kTownColumns &&
         TileAt(row, column).ground == Ground::Road;
}

std::vector<Lamp> PlaceLamps() {
  std::vector<Lamp> lamps;
  // Every fifth column on plain sidewalk beside a road, at the curb.
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 6; j < kTownColumns; j += 5) {
      if (TileAt(i, j).symbol != '.') continue;
      const bool road_below = IsRoad(i + 1, j), road_above = IsRoad(i - 1, j);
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
      MarkUnderfoot(c, b, Walkable(t) ? kOpenGround : kSolid);
      for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
          const int lit = light[size_t(y) * c.width + x];
          const uint32_t n = Hash(x, y, 7) % 100;
          switch (t.ground) {
            case Ground::Road:
              c.Set(x, y, DitherRamp(kAsphalt, 120 + int(n) + lit, x, y));
              break;
            case Ground::Grass:
              c.Set(x, y, DitherRamp(kGrass, 150 + int(n) * 2 + lit, x, y));
              break;
            case Ground::Park:
              c.Set(x, y, DitherRamp(kGrass, 90 + int(n) * 2, x, y));
              break;
            case Ground::Water:
              c.Set(x, y, DitherRamp(kSky, 150 + int(n) / 2, x, y));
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

// Whether cell (row, j) lies in an alley: a narrow run of sidewalk (three cells at most) with a
// building at one of its ends.
bool InAlley(int row, int j) {
  if (TileAt(row, j).symbol != '.') return false;
  int left = j, right = j;
  while (left > 0 && TileAt(row, left - 1).symbol == '.') --left;
  while (right + 1 < kTownColumns && TileAt(row, right + 1).symbol == '.') ++right;
  const auto building = [row](int k) {
    return k >= 0 && k < kTownColumns && TileAt(row, k).ground == Ground::Building;
  };
  return right - left < 3 && (building(left - 1) || building(right + 1));
}

// Whether column j is an alley within four rows of the road rows first..last.
bool AlleyNear(int first, int last, int j) {
  for (int i = std::max(0, first - 4); i <= std::min(kTownRows - 1, last + 4); ++i)
    if (InAlley(i, j)) return true;
  return false;
}

// Curbs where sidewalk meets road, dashed centre lines and crosswalks in line with the alleys.
void PaintRoadMarks(Canvas& c) {
  for (int i = 1; i < kTownRows - 1;) {
    int first_column = -1, last_column = -1;
    for (int j = 0; j < kTownColumns; ++j)
      if (IsRoad(i, j)) {
        if (first_column < 0) first_column = j;
        last_column = j;
      }
    if (first_column < 0) {
      ++i;
      continue;
    }
    int last = i;
    while (IsRoad(last + 1, first_column)) ++last;
    const Box band = CellsBox(i, first_column, last, last_column);
    FillRect(c, band.x0, band.y0, band.width(), 2, kConcrete.at(10));
    FillRect(c, band.x0, band.y1 - 2, band.width(), 2, kConcrete.at(9));
    FillRect(c, band.x0, band.y1, band.width(), 1, kConcrete.at(2));
    const int mid = (band.y0 + band.y1) / 2;
    for (int x = band.x0 + 4; x < band.x1 - 4; x += 14)
      FillRect(c, x, mid - 1, 8, 2, ClothRamp(kClothYellow).at(1));
    // A crosswalk in line with every alley that runs between buildings near the road.
    for (int j = first_column; j <= last_column; ++j) {
      if (!AlleyNear(i, last, j)) continue;
      const Box cell = CellsBox(i, j, last, j);
      FillRect(c, cell.x0, band.y0 + 2, cell.width(), band.height() - 4, kAsphalt.at(2));
      for (int y = band.y0 + 4; y < band.y1 - 4; y += 6)
        FillRect(c, cell.x0 + 2, y, cell.width() - 4, 3, kConcrete.at(9));
    }
    i = last + 1;
  }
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

// Flower beds and a gravel path across the park, from the street above to the street below.
void PaintParkLawn(Canvas& c) {
  int first = kTownColumns, last = -1;
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j)
      if (TileAt(i, j).ground == Ground::Grass)
        first = std::min(first, j), last = std::max(last, j);
  if (last < 0) return;
  const int path_x = (CellBox(0, first).x0 + CellBox(0, last).x1) / 2;
  for (int i = 0; i < kTownRows; ++i)
    for (int j = first; j <= last; ++j) {
      if (TileAt(i, j).ground != Ground::Grass) continue;
      const Box b = CellBox(i, j);
      for (int y = b.y0; y < b.y1; ++y)
        for (int x = std::max(b.x0, path_x - 5); x < std::min(b.x1, path_x + 5); ++x)
          c.Set(x, y, DitherRamp(kConcrete, 380 + int(Hash(x, y, 2) % 120), x, y));
      for (int k = 0; k < 7; ++k) {
        const uint32_t h = Hash(i * 7 + k, j, 21);
        const int x = b.x0 + int(h % uint32_t(b.width())),
                  y = b.y0 + int((h >> 8) % uint32_t(b.height()));
        if (x >= path_x - 7 && x < path_x + 7) continue;
        const uint8_t petal = (h >> 16) % 3 == 0   ? NeonRamp(kNeonPink).at(3)
                              : (h >> 16) % 3 == 1 ? ClothRamp(kClothYellow).at(2)
                                                   : ClothRamp(kClothWhite).at(3);
        c.Set(x, y, petal);
        c.Set(x + 1, y, kGrass.at(1));
      }
    }
}

// Digits of three by five pixels: crisp however the picture is stretched.
constexpr uint16_t kDigits[10] = {
    0b111'101'101'101'111, 0b010'110'010'010'111, 0b111'001'111'100'111, 0b111'001'111'001'111,
    0b101'101'111'001'001, 0b111'100'111'001'111, 0b111'100'111'101'111, 0b111'001'001'010'010,
    0b111'101'111'101'111, 0b111'101'111'001'111,
};

// A digit's width on a sign: a "1" beside another digit is a single stroke, so that "10" keeps
// to one line as narrow as the hoe beside it allows.
int DigitWidth(const std::string& text, size_t k) {
  return text[k] == '1' && text.size() > 1 ? 1 : 3;
}

// A one-line sign: the number's digits side by side on a plate inside a one-pixel rim, filling
// `box`.
void NumberSign(Canvas& c, int number, const Box& box, uint8_t ink, uint8_t plate, uint8_t rim) {
  constexpr uint16_t kNarrowOne = 0b1'1'1'1'1;  // the single-stroke "1"
  const std::string text = std::to_string(number);
  FillRect(c, box.x0, box.y0, box.width(), box.height(), rim);
  FillRect(c, box.x0 + 1, box.y0 + 1, box.width() - 2, box.height() - 2, plate);
  int x = box.x0 + 1;
  for (size_t k = 0; k < text.size(); ++k) {
    const int w = DigitWidth(text, k);
    const uint16_t bits = w == 1 ? kNarrowOne : kDigits[text[k] - '0'];
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < w; ++col)
        if (bits >> ((4 - row) * w + (w - 1 - col)) & 1) c.Set(x + col, box.y0 + 1 + row, ink);
    x += w + 1;
  }
}

}  // namespace

Box HoeSignBox(int number) {
  for (const HoePlace& p : TownHoePlaces())
    if (p.number == number) {
      const Box b = CellBox(p.row, p.column);
      const std::string text = std::to_string(number);
      int width = 1;  // the rim on the left; each digit brings its gap or the rim after it
      for (size_t k = 0; k < text.size(); ++k) width += DigitWidth(text, k) + 1;
      return {b.x0, b.y0 + 1, b.x0 + width, b.y0 + 1 + 7};
    }
  return {0, 0, 0, 0};
}

namespace {

// Her place: a pink spot where she stands and, at its top left, her number on a sign that the
// hoe standing there leaves clear (her sprite keeps to the right of it, by more than the step
// the picture lags behind the sprites while he walks) and that the player, who never steps onto
// her place while she is in, cannot cover either.
void PaintHoePlaces(Canvas& c) {
  for (const HoePlace& p : TownHoePlaces()) {
    const Box b = CellBox(p.row, p.column);
    const int cx = b.cx() + 2, cy = b.y1 - 6;
    Glow(c, cx, cy, 14, 6, NeonRamp(kNeonPink), 450);
    RingEllipse(c, cx, cy, 10, 4, 1, NeonRamp(kNeonPink).at(2));
    FillEllipse(c, cx, cy, 7, 2, NeonRamp(kNeonPink).at(1));
    NumberSign(c, p.number, HoeSignBox(p.number), NeonRamp(kNeonPink).at(4), kBlack,
               NeonRamp(kNeonPink).at(1));
  }
}

void PaintManholes(Canvas& c) {
  const Point holes[] = {{6, 9}, {7, 19}, {14, 16}, {6, 23}};
  for (const Point& h : holes) {
    if (!IsRoad(h.x, h.y)) continue;
    const Box b = CellBox(h.x, h.y);
    FillEllipse(c, b.cx(), b.y0 + b.height() / 2, 6, 3, kAsphalt.at(1));
    RingEllipse(c, b.cx(), b.y0 + b.height() / 2, 6, 3, 1, kAsphalt.at(5));
    Line(c, b.cx() - 3, b.y0 + b.height() / 2, b.cx() + 3, b.y0 + b.height() / 2, kAsphalt.at(4));
  }
}

}  // namespace

Canvas DrawTown() {
  const int w = kTownSheet.frame_width, h = kTownSheet.frame_height;
  Canvas town(w, h, kBlack);
  town.shown_scale = double(kTownDrawnHeight) / h;  // its signs are read stretched
  town.underfoot.assign(size_t(w) * h, kUnpainted);
  const std::vector<Lamp> lamps = PlaceLamps();
  PaintGround(town, LightMap(w, h, lamps));
  PaintHarbour(town);
  PaintRoadMarks(town);
  PaintManholes(town);
  PaintParkLawn(town);
  PaintFencedPark(town);
  PaintHoePlaces(town);
  for (const Building& b : TownBuildings()) PaintBuilding(town, b);
  PaintKiosks(town);
  for (const Lamp& l : lamps) PaintLampReflection(town, l.x, l.y);
  PaintLamps(town, lamps);
  PaintTownEdges(town);
  return town;
}

void AddTownPicture(PictureList& out) {
  const Canvas town = DrawTown();
  Canvas sheet = SheetTemplate(town.width, town.height, 1, kBlack);
  PlaceFrame(sheet, town, 0);
  // The sheet answers for the texts drawn on the town.
  sheet.text_problems = town.text_problems;
  sheet.shown_scale = town.shown_scale;
  sheet.smallest_cap = town.smallest_cap;
  sheet.smallest_text = town.smallest_text;
  out.push_back({"TOWN18BIT.BMP", std::move(sheet)});
}

}  // namespace gen
