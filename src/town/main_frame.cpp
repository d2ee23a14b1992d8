#include "town/main_frame.h"

#include <cstdint>

#include "engine/composition.h"
#include "engine/display.h"
#include "engine/frame_clock.h"
#include "engine/sprite.h"
#include "model/outings.h"
#include "model/records.h"
#include "platform/platform.h"
#include "screens/buy_screen.h"
#include "screens/crack_screen.h"
#include "screens/fight_screen.h"
#include "screens/hoe_screen.h"
#include "screens/key_down.h"
#include "screens/stats_panel.h"
#include "screens/upgrade_screen.h"
#include "town/end_question.h"
#include "town/keeping.h"
#include "town/town_map.h"
#include "town/town_sprites.h"
#include "town/town_surroundings.h"
#include "town/walking.h"

int town_x = -770;
int town_y = 50;
int player_facing = 0;
bool player_walking = true;

namespace {

constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;
constexpr int32_t PLAYER_DRAWN_WIDTH = 50;
constexpr int32_t PLAYER_DRAWN_HEIGHT = 70;
constexpr int32_t HOE_DRAWN_WIDTH = 55;
constexpr int32_t HOE_DRAWN_HEIGHT = 70;
constexpr uint32_t FRAME_MS = 20;

// The first arrow key down, in the order Right, Left, Up, Down, takes one step.
bool StepWithArrowKeys() {
  if (KeyDown(platform::VK_RIGHT)) {
    TryStep(Direction::Right);
  } else if (KeyDown(platform::VK_LEFT)) {
    TryStep(Direction::Left);
  } else if (KeyDown(platform::VK_UP)) {
    TryStep(Direction::Up);
  } else if (KeyDown(platform::VK_DOWN)) {
    TryStep(Direction::Down);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool RunFrame() {
  UpdateOutings();
  if (KeyDown(platform::VK_ESCAPE) && EndOfGameAgreed()) {
    platform::PostGameMessage(platform::WM_DESTROY);
  }

  StartClock();
  // Standing still, the town is the same picture frame after frame: the flip makes it only when
  // something in it changed.
  DeferDrawsUntilFlip(back_surface);
  FillSurface(back_surface, 0, nullptr);
  DrawSprite(&town_sprite, TOWN_DRAWN_WIDTH, TOWN_DRAWN_HEIGHT, back_surface);
  NoteTownDrawn();
  ShowSprite(&player_sprite);
  // A hoe who is out is not drawn; whether a hoe is drawn at all is up to DrawTownCells.
  for (int32_t n = 1; n <= ROSTER_SIZE; ++n) {
    if (pimp.hoes[n - 1].is_out) {
      HideSprite(&hoe_sprites[n - 1]);
    } else {
      ShowSprite(&hoe_sprites[n - 1]);
    }
  }

  if (!StepWithArrowKeys()) {
    SetSpriteAnimation(&player_sprite, player_facing);  // standing, facing the last way
    AnimateSprite(&player_sprite);
    player_walking = false;
  }

  DrawTownCells();
  if (player_walking) AnimateSprite(&player_sprite);
  DrawSprite(&player_sprite, PLAYER_DRAWN_WIDTH, PLAYER_DRAWN_HEIGHT, back_surface);
  FlipDisplay();

  // The panel goes straight onto the visible surface after the flip, so it is never part of the
  // back buffer that the next frame clears.
  DrawPanelFrame();
  DrawStatsPanel();
  DrawStatusLine();
  // Before the picture is shown: what it shows is kept.
  KeepGameIfDue();
  WaitClock(FRAME_MS);
  return true;
}

void DrawTownCells() {
  for (int32_t i = 0; i < town_map.rows; ++i) {
    for (int32_t j = 0; j < town_map.columns; ++j) {
      const TownCell& cell = town_map.cells[i][j];
      float sx = static_cast<float>(cell.x - view_origin_x);
      float sy = static_cast<float>(cell.y - view_origin_y);
      // A cell just touching the screen's edge is still drawn.
      if (sx > SCREEN_WIDTH || sy > SCREEN_HEIGHT || sx + CELL_WIDTH < 0 || sy + CELL_HEIGHT < 0) {
        continue;
      }

      Sprite* sprite = nullptr;
      int32_t width = 0;
      int32_t height = 0;
      int32_t n = HoeNumberOfCell(cell.code);
      if (cell.code == CELL_OBSTACLE) {
        sprite = &obstacle_sprite;
        width = CELL_WIDTH;
        height = CELL_HEIGHT;
      } else if (n != 0 && pimp.hoe_count >= n) {
        sprite = &hoe_sprites[n - 1];
        width = HOE_DRAWN_WIDTH;
        height = HOE_DRAWN_HEIGHT;
      }
      if (sprite == nullptr) continue;
      SetSpritePosition(sprite, static_cast<int32_t>(sx), static_cast<int32_t>(sy));
      DrawSprite(sprite, width, height, back_surface);
    }
  }
}

void OpenScreenForCell(int32_t code) {
  switch (code) {
    case CELL_BUY_DOOR:
      ShowBuyScreen();
      return;
    case CELL_UPGRADE_DOOR:
      ShowUpgradeScreen(0);
      return;
    case CELL_FIGHT_DOOR:
      ShowFightScreen();
      return;
    case CELL_CRACK_DOOR:
      ShowCrackScreen();
      return;
    default:
      break;
  }
  int32_t n = HoeNumberOfCell(code);
  if (n != 0 && pimp.hoe_count >= n) ShowHoeScreen(n);
}

void DrawPanelFrame() {
  constexpr int32_t PURPLE = 0x820082;
  constexpr int32_t LINE = 0xFF;
  // Left, right, top, bottom: right and bottom lie just outside the filled area.
  FillArea(193, 607, 465, 600, PURPLE);  // the status tab's frame
  FillArea(194, 605, 468, 600, 0);
  FillArea(0, 800, 484, 600, LINE);  // the band across the whole width
  FillArea(0, 800, 486, 600, PURPLE);
  FillArea(0, 800, 490, 600, 0);
  FillArea(400, 406, 490, 600, LINE);  // the divider
  FillArea(401, 405, 490, 600, PURPLE);
}
