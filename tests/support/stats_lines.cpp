/*
 * Builds the four panel lines from the given figures and draws them at column x, on rows 510, 530,
 * 550 and 570, so tests can compare the game's drawing pixel for pixel.
 */
#include "support/stats_lines.h"

#include "engine/text.h"

std::vector<std::string> StatsLines(const StatsFigures& figures) {
  return {"Pimp Name: Kasso-J", "Money: " + std::to_string(figures.money),
          "Hoe Count: " + std::to_string(figures.hoe_count),
          "Crack Rocks: " + std::to_string(figures.crack_rocks)};
}

void DrawExpectedStats(const StatsFigures& figures, int32_t x) {
  const std::vector<std::string> lines = StatsLines(figures);
  for (size_t i = 0; i < lines.size(); ++i) {
    DrawShadowText(lines[i], "", x, 510 + 20 * static_cast<int32_t>(i));
  }
}
