// The town grid from the world file, in view coordinates that scroll with the town picture.
#pragma once

#include <cstdint>

constexpr int32_t TOWN_MAX_ROWS = 200;
constexpr int32_t TOWN_MAX_COLUMNS = 200;
constexpr int32_t CELL_WIDTH = 50;
constexpr int32_t CELL_HEIGHT = 70;
constexpr int32_t view_origin_x = -375;
constexpr int32_t view_origin_y = -265;

enum CellCode : int32_t {
  CELL_EMPTY = 0,
  CELL_OBSTACLE = 1,
  CELL_BUY_DOOR = 2,
  CELL_UPGRADE_DOOR = 3,
  CELL_FIGHT_DOOR = 4,
  CELL_CRACK_DOOR = 5,
  CELL_CLEARED = 9,
  CELL_WALL = 10,
  CELL_FIRST_HOE = 11,
  CELL_LAST_HOE = 20,
};

struct TownCell {
  int32_t code;
  int32_t x;
  int32_t y;
};

struct TownMap {
  int32_t rows;
  int32_t columns;
  TownCell cells[TOWN_MAX_ROWS][TOWN_MAX_COLUMNS];
};

extern TownMap town_map;
extern int level;

void LoadTownMap();
// Reads the grid from the named world file; LoadTownMap reads the file of `level`.
void LoadTownMapFile(const char* path);
void ShiftTownX(int delta);
void ShiftTownY(int delta);
// Hoe number (1-10) of a hoe place's code, or 0 for any other code.
int32_t HoeNumberOfCell(int32_t code);
