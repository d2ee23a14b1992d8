// The town frame: outings, Escape, one step, the town with its hoes and the player, the flip,
// and the bottom panel painted straight onto the visible surface.
#pragma once

#include <cstdint>

// The town picture is drawn stretched to this size.
constexpr int32_t TOWN_DRAWN_WIDTH = 1472;
constexpr int32_t TOWN_DRAWN_HEIGHT = 1152;

extern int town_x;
extern int town_y;
extern int player_facing;  // 0 down, 1 left, 2 up, 3 right
extern bool player_walking;

bool RunFrame();
void DrawTownCells();
void OpenScreenForCell(int32_t code);
void DrawPanelFrame();
