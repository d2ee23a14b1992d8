// The town as one description, one character per cell, from which both the town picture and the
// world file are made, so the two always agree.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game_tables.h"

namespace gen {

// What a cell shows. The first four can be walked on (a hoe's place stands on sidewalk or
// grass); the rest stop the player.
enum class Ground { Road, Sidewalk, Grass, Building, Water, Park, Kiosk };

struct TownTile {
  char symbol;
  Ground ground;
  int32_t code;  // world file code
};

// The layout rows, kTownRows of kTownColumns characters.
const std::array<std::string_view, kTownRows>& TownRowsText();
TownTile TileAt(int row, int column);
bool Walkable(const TownTile& tile);
// Cell codes row by row, as the world file stores them.
std::vector<int32_t> TownCodes();
// "rows columns" then the codes, one town row per line.
std::string WorldFileText();

// One building: the cells it covers and, if it has one, its door (cells side by side in its
// bottom row) and the sign over it.
struct Building {
  int top = 0, left = 0, bottom = 0, right = 0;  // inclusive cell bounds
  int door_row = -1, door_left = -1, door_right = -1;
  int32_t door_code = 0;
  std::string sign;
  int neon_color = 0;
};
std::vector<Building> TownBuildings();

struct HoePlace {
  int number;  // 1 to 10
  int row, column;
};
std::vector<HoePlace> TownHoePlaces();

}  // namespace gen
