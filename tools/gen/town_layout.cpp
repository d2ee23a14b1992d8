#include "town_layout.h"

#include <algorithm>
#include <map>

#include "palette.h"

namespace gen {
namespace {

// Walkable: '.' sidewalk, '=' road, 'g' the park's lawn, '1'-'9' and '0' the places of hoes 1 to
// 10. Beyond the walls: 'P' the fenced park, '~' the harbour, 'K' a newspaper kiosk. Buildings:
// one lower-case letter each, its door in capitals ('b' buy hoes, 'u' upgrades, 'f' fights,
// 'c' crack market, 'm' the motel, which has none).
//
// The player starts at rows 3-4, columns 23-24, in the town's top right corner, right under the
// door of BUY HOES: Up opens it, Left walks the wide sidewalk under the motel, Down crosses the
// street to Lorissa. Every spot he can reach lies left of or below the start, or within a step
// of it, where the picture fills the view. A door is two cells wide and a hoe's place has open
// ground all round it, so each opens from a wide lane.
constexpr std::array<std::string_view, kTownRows> kRows = {
    "PPPPPuuuuuummmmmmmmmmmmbbbbb~~",  // 0
    "PPPPPuuuuuummmmmmmmmmmmbbbbb~~",  // 1
    "PPPPPuuuuuummmmmmmmmmmmbbbbb~~",  // 2
    "PPPPPuuUUuu............BBbbb~~",  // 3
    "PPPPPP...................~~~~~",  // 4
    "PPPPP..9....4....2.......~~~~~",  // 5
    "PPPPP====================~~~~~",  // 6
    "PPPPP====================~~~~~",  // 7
    "PPPPP...8......3.......1.~~~~~",  // 8
    "PPPPP....................~~~~~",  // 9
    "PPPPPcccccc..ggggggffffff~~~~~",  // 10
    "PPPPPccCCcc..ggg6ggffFFff~~~~~",  // 11
    "PPPPP....................~~~~~",  // 12
    "PPPPP..0.....7.......5...~~~~~",  // 13
    "PPPPP====================~~~~~",  // 14
    "PPPPPPP.................~~~~~~",  // 15
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",  // 16
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",  // 17
};

struct Shop {
  char letter;
  int32_t door_code;
  const char* sign;
  int neon_color;
};
constexpr Shop kShops[] = {
    {'b', kCellBuyDoor, "BUY HOES", kNeonPink},   {'u', kCellUpgradeDoor, "UPGRADES", kNeonCyan},
    {'f', kCellFightDoor, "FIGHTS", kNeonOrange}, {'c', kCellCrackDoor, "CRACK MARKET", kNeonGreen},
    {'m', kCellEmpty, "MOTEL", kNeonViolet},
};

bool IsCapital(char s) {
  return s >= 'A' && s <= 'Z';
}

// The shop a building letter or a door belongs to.
const Shop* ShopOf(char symbol) {
  const char letter = IsCapital(symbol) ? char(symbol - 'A' + 'a') : symbol;
  for (const Shop& s : kShops)
    if (s.letter == letter) return &s;
  return nullptr;
}

bool IsDoor(char s) {
  return IsCapital(s) && ShopOf(s);
}

}  // namespace

const std::array<std::string_view, kTownRows>& TownRowsText() {
  return kRows;
}

TownTile TileAt(int row, int column) {
  const char s = kRows[row][column];
  switch (s) {
    case '=':
      return {s, Ground::Road, kCellEmpty};
    case '.':
      return {s, Ground::Sidewalk, kCellEmpty};
    case 'g':
      return {s, Ground::Grass, kCellEmpty};
    case '~':
      return {s, Ground::Water, kCellWall};
    case 'P':
      return {s, Ground::Park, kCellWall};
    case 'K':
      return {s, Ground::Kiosk, kCellWall};
    default:
      break;
  }
  if (IsDoor(s)) return {s, Ground::Building, ShopOf(s)->door_code};
  if (ShopOf(s)) return {s, Ground::Building, kCellWall};
  if (s >= '0' && s <= '9') {
    const int number = s == '0' ? 10 : s - '0';
    // Places in the park stand on grass, the others on the sidewalk.
    const bool in_park = column > 0 && kRows[row][column - 1] == 'g';
    return {s, in_park ? Ground::Grass : Ground::Sidewalk, kCellFirstHoe - 1 + number};
  }
  return {s, Ground::Sidewalk, kCellEmpty};
}

bool Walkable(const TownTile& tile) {
  return tile.ground == Ground::Road || tile.ground == Ground::Sidewalk ||
         tile.ground == Ground::Grass;
}

std::vector<int32_t> TownCodes() {
  std::vector<int32_t> codes;
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j) codes.push_back(TileAt(i, j).code);
  return codes;
}

std::string WorldFileText() {
  std::string text = std::to_string(kTownRows) + " " + std::to_string(kTownColumns) + "\n";
  for (int i = 0; i < kTownRows; ++i) {
    for (int j = 0; j < kTownColumns; ++j) {
      if (j) text += ' ';
      text += std::to_string(TileAt(i, j).code);
    }
    text += '\n';
  }
  return text;
}

std::vector<Building> TownBuildings() {
  // A building covers every cell of its letter, door included; it is their bounding box.
  std::map<char, Building> found;
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j) {
      const char s = kRows[i][j];
      const Shop* shop = ShopOf(s);
      if (!shop) continue;
      auto [it, added] = found.try_emplace(shop->letter);
      Building& b = it->second;
      if (added) {
        b.top = i, b.left = j, b.bottom = i, b.right = j;
        b.sign = shop->sign, b.neon_color = shop->neon_color;
      }
      b.bottom = std::max(b.bottom, i);
      b.left = std::min(b.left, j), b.right = std::max(b.right, j);
      if (IsDoor(s)) {
        if (b.door_row < 0) b.door_row = i, b.door_left = j;
        b.door_right = j;
        b.door_code = shop->door_code;
      }
    }
  std::vector<Building> buildings;
  for (const auto& [letter, b] : found) buildings.push_back(b);
  return buildings;
}

std::vector<HoePlace> TownHoePlaces() {
  std::vector<HoePlace> places;
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j) {
      const int32_t code = TileAt(i, j).code;
      if (code >= kCellFirstHoe && code < kCellFirstHoe + kRosterSize)
        places.push_back({code - kCellFirstHoe + 1, i, j});
    }
  return places;
}

}  // namespace gen
