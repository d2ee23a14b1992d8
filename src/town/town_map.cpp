#include "town/town_map.h"

#include <cstdint>
#include <fstream>
#include <string>

TownMap town_map;
int level = 1;

namespace {

void ClearTownMap() {
  town_map.rows = 0;
  town_map.columns = 0;
  for (auto& row : town_map.cells) {
    for (TownCell& cell : row) cell = TownCell{0, 0, 0};
  }
}

// A failed extraction leaves the target as it was (and every later one fails too).
bool ReadInt(std::ifstream& in, int32_t& target) {
  int32_t value = 0;
  if (!(in >> value)) return false;
  target = value;
  return true;
}

}  // namespace

void LoadTownMap() {
  std::string name = "world" + std::to_string(level) + ".txt";
  LoadTownMapFile(name.c_str());
}

void LoadTownMapFile(const char* path) {
  ClearTownMap();
  std::ifstream in(path);
  // A missing file leaves an empty town: no walls, no doors, no hoes in the street.
  int32_t rows = 0;
  int32_t columns = 0;
  ReadInt(in, rows);
  ReadInt(in, columns);
  // A grid declared larger than 200 x 200, or negative, cannot be laid out row by row without
  // misplacing every later cell, so such a file gives an empty town rather than a clipped one.
  if (rows < 0 || rows > TOWN_MAX_ROWS || columns < 0 || columns > TOWN_MAX_COLUMNS) return;
  town_map.rows = rows;
  town_map.columns = columns;

  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      TownCell& cell = town_map.cells[i][j];
      // A file that ends early or holds a non-number leaves the cells not read empty.
      if (!ReadInt(in, cell.code)) return;
      if (cell.code == CELL_CLEARED) {
        cell.code = CELL_EMPTY;
      } else if (cell.code != CELL_EMPTY) {
        cell.x = j * CELL_WIDTH - 1160;
        cell.y = i * CELL_HEIGHT - 260;
      }
      // Empty cells keep (0, 0): together they sit on the player's starting spot.
    }
  }
}

void ShiftTownX(int delta) {
  for (int32_t i = 0; i < town_map.rows; ++i) {
    for (int32_t j = 0; j < town_map.columns; ++j) town_map.cells[i][j].x += delta;
  }
}

void ShiftTownY(int delta) {
  for (int32_t i = 0; i < town_map.rows; ++i) {
    for (int32_t j = 0; j < town_map.columns; ++j) town_map.cells[i][j].y += delta;
  }
}

int32_t HoeNumberOfCell(int32_t code) {
  if (code < CELL_FIRST_HOE || code > CELL_LAST_HOE) return 0;
  return code - (CELL_FIRST_HOE - 1);
}
