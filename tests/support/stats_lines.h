// The player's four lines in the bottom panel, as the town and the shops write them, drawn here
// from the literal texts for tests to compare the game's own drawing with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StatsFigures {
  int32_t money = 3000;
  int32_t hoe_count = 1;
  int32_t crack_rocks = 3;
};

// "Pimp Name: Kasso-J", "Money: 3000", "Hoe Count: 1" and "Crack Rocks: 3" for these figures.
std::vector<std::string> StatsLines(const StatsFigures& figures);

// Draws the lines in shadowed text at column `x`, from row 510, 20 rows apart.
void DrawExpectedStats(const StatsFigures& figures, int32_t x);
