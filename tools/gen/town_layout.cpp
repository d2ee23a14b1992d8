#include "town_layout.h"

#include "palette.h"

namespace gen {
namespace {

// '#' town edge, '=' road, '.' sidewalk, 'g' grass, 'T' tree, 'H' building,
// 'B' 'U' 'F' 'C' doors (buy hoes, upgrades, fights, crack market), '1'-'9' and '0' the places
// of hoes 1 to 10. The player starts on the road at rows 3-4, columns 23-24.
constexpr std::array<std::string_view, kTownRows> kRows = {
    "##############################",  // 0
    "#.........3.........1......9.#",  // 1
    "#============================#",  // 2
    "#============================#",  // 3
    "#============================#",  // 4
    "#...5............2...........#",  // 5
    "#..HHHHHHH..HHHHHHH..HHHHHH..#",  // 6
    "#..HHHHHHH..HHHHHHH..HHHHHH..#",  // 7
    "#..HHHFHHH..HHHHHHH..HHBHHH..#",  // 8
    "#.............4..............#",  // 9
    "#============================#",  // 10
    "#============================#",  // 11
    "#..HHHHHHH..TgggggT..HHHHHH..#",  // 12
    "#..HHHHHHH..ggggg0g..HHHHHH..#",  // 13
    "#..HHHCHHH..TgggggT..HHUHHH..#",  // 14
    "#.......8......7..........6..#",  // 15
    "#============================#",  // 16
    "##############################",  // 17
};

int32_t DoorCode(char symbol) {
  switch (symbol) {
    case 'B':
      return kCellBuyDoor;
    case 'U':
      return kCellUpgradeDoor;
    case 'F':
      return kCellFightDoor;
    case 'C':
      return kCellCrackDoor;
    default:
      return 0;
  }
}

bool IsBuildingSymbol(char s) {
  return s == 'H' || DoorCode(s) != 0;
}

}  // namespace

const std::array<std::string_view, kTownRows>& TownRowsText() {
  return kRows;
}

TownTile TileAt(int row, int column) {
  const char s = kRows[row][column];
  switch (s) {
    case '#':
      return {s, Ground::Edge, kCellWall};
    case '=':
      return {s, Ground::Road, kCellEmpty};
    case '.':
      return {s, Ground::Sidewalk, kCellEmpty};
    case 'g':
      return {s, Ground::Grass, kCellEmpty};
    case 'T':
      return {s, Ground::Tree, kCellWall};
    case 'H':
      return {s, Ground::Building, kCellWall};
    default:
      break;
  }
  if (DoorCode(s)) return {s, Ground::Building, DoorCode(s)};
  if (s >= '0' && s <= '9') {
    const int number = s == '0' ? 10 : s - '0';
    // Places in the park stand on grass, the others on the sidewalk.
    const bool in_park = column > 0 && kRows[row][column - 1] == 'g';
    return {s, in_park ? Ground::Grass : Ground::Sidewalk, kCellFirstHoe - 1 + number};
  }
  return {s, Ground::Sidewalk, kCellEmpty};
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
  // Buildings are the rectangles of building cells; grow each from its top-left cell.
  std::vector<Building> buildings;
  std::array<std::array<bool, kTownColumns>, kTownRows> taken{};
  for (int i = 0; i < kTownRows; ++i)
    for (int j = 0; j < kTownColumns; ++j) {
      if (taken[i][j] || !IsBuildingSymbol(kRows[i][j])) continue;
      Building b;
      b.top = b.bottom = i;
      b.left = b.right = j;
      while (b.right + 1 < kTownColumns && IsBuildingSymbol(kRows[i][b.right + 1])) ++b.right;
      while (b.bottom + 1 < kTownRows && IsBuildingSymbol(kRows[b.bottom + 1][j])) ++b.bottom;
      for (int r = b.top; r <= b.bottom; ++r)
        for (int c = b.left; c <= b.right; ++c) {
          taken[r][c] = true;
          if (DoorCode(kRows[r][c]))
            b.door_row = r, b.door_column = c, b.door_code = DoorCode(kRows[r][c]);
        }
      switch (b.door_code) {
        case kCellBuyDoor:
          b.sign = "BUY HOES", b.neon_color = kNeonPink;
          break;
        case kCellUpgradeDoor:
          b.sign = "UPGRADES", b.neon_color = kNeonCyan;
          break;
        case kCellFightDoor:
          b.sign = "FIGHTS", b.neon_color = kNeonOrange;
          break;
        case kCellCrackDoor:
          b.sign = "CRACK MARKET", b.neon_color = kNeonGreen;
          break;
        default:
          b.sign = "MOTEL", b.neon_color = kNeonViolet;
          break;
      }
      buildings.push_back(b);
    }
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
