/*
 * Draws the player's four stats lines and the status line as shadowed label-and-value text.
 */
#include "screens/stats_panel.h"

#include "engine/text.h"
#include "model/records.h"

void DrawStatsLines(int x) {
  // Rows 510 to 570, 20 apart; only the column moves.
  DrawShadowText("Pimp Name: ", pimp.name, x, 510);
  DrawShadowText("Money: ", pimp.MoneyText(), x, 530);
  DrawShadowText("Hoe Count: ", pimp.HoeCountText(), x, 550);
  DrawShadowText("Crack Rocks: ", pimp.CrackRocksText(), x, 570);
}

void DrawStatsPanel() {
  DrawStatsLines(450);
}

void DrawStatusLine() {
  DrawShadowText("STATUS: ", status_message, 200, 467);
}
