// What scripts that play the town on the headless backend ask of the game at its touches.
#pragma once

#include <cstdint>

#include "model/current_screen.h"
#include "model/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/town_spot.h"
#include "town/main_frame.h"
#include "town/town_map.h"

// The start of a town frame: its first poll, of Escape, where the frame's keys are chosen.
inline bool AtFrameStart(const platform::HeadlessBackend& backend) {
  return backend.polling_key == platform::VK_ESCAPE && current_screen == ScreenId::Town;
}

// A shop's or a hoe's screen, or the question, is open.
inline bool InScreen() {
  return current_screen != ScreenId::Town && current_screen != ScreenId::Intro;
}

inline Spot PlayerSpot() {
  return {-770 - town_x, 50 - town_y};
}

// What stops the player: obstacles, walls, the doors and the place of every hoe he owns, at
// home or out, so that no walk crosses a place whose hoe may come back while he is on his way.
inline bool BlocksOwned(int32_t code) {
  switch (code) {
    case CELL_OBSTACLE:
    case CELL_BUY_DOOR:
    case CELL_UPGRADE_DOOR:
    case CELL_FIGHT_DOOR:
    case CELL_CRACK_DOOR:
    case CELL_WALL:
      return true;
    default:
      return code >= CELL_FIRST_HOE && code <= CELL_LAST_HOE &&
             code - CELL_FIRST_HOE + 1 <= pimp.hoe_count;
  }
}
