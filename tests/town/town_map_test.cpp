/*
 * Tests loading of world files into town_map and the shifts that scroll it. Each test writes a
 * world file into a fresh temporary folder, loads it with LoadTownMapFile and reads cells back;
 * the game's own world1.txt is loaded with LoadTownMap from the working directory. A non-empty
 * cell's place is 50 times its column minus 1160 and 70 times its row minus 260, an empty one
 * stays at (0, 0), and a 9 is stored as 0.
 */
#include "town/town_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/test_support.h"

namespace {

std::string WriteWorld(const std::string& text) {
  std::string path = MakeTempDir("world") + "/world1.txt";
  std::ofstream(path) << text;
  return path;
}

TownCell Cell(int i, int j) {
  return town_map.cells[i][j];
}

TEST(TownMapTest, ReadsCodesAndPlacesOnlyNonEmptyCells) {
  // Tabs, spaces and line breaks only separate numbers, so the six codes fill the 2 x 3 grid row
  // by row.
  LoadTownMapFile(WriteWorld("2\t3\n1 0 9\n  0 2\n11").c_str());
  EXPECT_EQ(town_map.rows, 2);
  EXPECT_EQ(town_map.columns, 3);
  EXPECT_EQ(Cell(0, 0).code, 1);
  EXPECT_EQ(Cell(0, 0).x, -1160);
  EXPECT_EQ(Cell(0, 0).y, -260);
  EXPECT_EQ(Cell(1, 1).code, 2);
  // Cell (1, 1): x = 50 * 1 - 1160 = -1110 and y = 70 * 1 - 260 = -190.
  EXPECT_EQ(Cell(1, 1).x, -1110);
  EXPECT_EQ(Cell(1, 1).y, -190);
  EXPECT_EQ(Cell(1, 2).code, 11);
  EXPECT_EQ(Cell(0, 2).code, 0);  // a 9 is cleared on loading
  // Empty cells, the cleared 9 among them, keep the place (0, 0).
  for (auto [i, j] : {std::pair{0, 1}, {0, 2}, {1, 0}}) {
    EXPECT_EQ(Cell(i, j).x, 0);
    EXPECT_EQ(Cell(i, j).y, 0);
  }
}

// Every cell of the game's own world1.txt, read here with a plain stream: its code (a 9 cleared)
// and, for a non-empty cell, its place.
TEST(TownMapTest, LevelOneReadsWorld1InTheWorkingDirectory) {
  LoadTownMap();
  // The same file is read again with a plain stream to compare against what the load stored.
  std::ifstream world("world1.txt");
  int32_t rows = 0;
  int32_t columns = 0;
  ASSERT_TRUE(world >> rows >> columns);
  ASSERT_GT(rows * columns, 0);
  ASSERT_EQ(town_map.rows, rows);
  ASSERT_EQ(town_map.columns, columns);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      int32_t code = 0;
      ASSERT_TRUE(world >> code) << "world1.txt ends at row " << i << " column " << j;
      EXPECT_EQ(Cell(i, j).code, code == 9 ? 0 : code) << i << "," << j;
      if (code != 0 && code != 9) {
        EXPECT_EQ(Cell(i, j).x, 50 * j - 1160) << i << "," << j;
        EXPECT_EQ(Cell(i, j).y, 70 * i - 260) << i << "," << j;
      }
    }
  }
}

TEST(TownMapTest, BadWorldFilesTouchNothingOutsideTheGrid) {
  struct Case {
    const char* name;
    std::string text;
    int32_t rows;
    int32_t columns;
    int32_t codes_read;  // of row 0
  };
  // A size over 200, or a negative one, loads nothing; a short or broken file keeps its sizes and
  // the codes read before it stopped.
  const Case cases[] = {
      {"missing", "", 0, 0, 0},
      {"too many rows", "201 3 1 1 1", 0, 0, 0},
      {"too many columns", "1 100000 1 1 1", 0, 0, 0},
      {"negative rows", "-2 3 1 1 1", 0, 0, 0},
      {"largest grid, short", "200 200 1 1", 200, 200, 2},
      {"ends early", "1 3 4 5", 1, 3, 2},
      {"non-number", "1 3 4 x 5", 1, 3, 1},
      {"columns missing", "1", 1, 0, 0},
  };
  for (const Case& c : cases) {
    // Leave something behind that a new load must not keep.
    town_map.rows = 1;
    town_map.columns = 3;
    town_map.cells[0][2] = {10, 7, 7};
    std::string path =
        std::string(c.name) == "missing" ? MakeTempDir("world") + "/none.txt" : WriteWorld(c.text);
    LoadTownMapFile(path.c_str());
    EXPECT_EQ(town_map.rows, c.rows) << c.name;
    EXPECT_EQ(town_map.columns, c.columns) << c.name;
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(Cell(0, j).code != 0, j < c.codes_read) << c.name << " column " << j;
    }
    // Only a third code read would give column 2 its place, 50 * 2 - 1160 = -1060; otherwise it
    // stays 0.
    EXPECT_EQ(Cell(0, 2).x, c.codes_read > 2 ? -1060 : 0) << c.name;
  }
}

TEST(TownMapTest, ShiftsMoveEveryCellEmptyOnesToo) {
  // After shifts of -10, -10 and +10 in x and +10 in y, cell (0, 0) is at (-1170, -250), and empty
  // cell (0, 1) moves from (0, 0) to (-10, 10).
  LoadTownMapFile(WriteWorld("2 3 1 0 9 0 2 11").c_str());
  ShiftTownX(-10);
  ShiftTownX(-10);
  ShiftTownX(10);
  ShiftTownY(10);
  EXPECT_EQ(Cell(0, 0).x, -1170);
  EXPECT_EQ(Cell(0, 0).y, -250);
  EXPECT_EQ(Cell(0, 1).x, -10);
  EXPECT_EQ(Cell(0, 1).y, 10);
  EXPECT_EQ(Cell(1, 2).x, -1070);
}

TEST(TownMapTest, HoeNumberOfCell) {
  // Codes 11 to 20 name hoes 1 to 10, and any other code gives 0.
  const std::pair<int32_t, int32_t> cases[] = {{11, 1}, {20, 10}, {10, 0},
                                               {21, 0}, {0, 0},   {-11, 0}};
  for (auto [code, n] : cases) EXPECT_EQ(HoeNumberOfCell(code), n) << code;
}

}  // namespace
