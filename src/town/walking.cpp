#include "town/walking.h"

#include <cstdint>

#include "engine/sprite.h"
#include "model/records.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town/town_sprites.h"

namespace {

constexpr int32_t STEP = 10;
// The player's box on screen and the margin of the two test points across the step.
constexpr int32_t PLAYER_LEFT = 375;
constexpr int32_t PLAYER_TOP = 265;
constexpr int32_t PLAYER_RIGHT = PLAYER_LEFT + CELL_WIDTH;
constexpr int32_t PLAYER_BOTTOM = PLAYER_TOP + CELL_HEIGHT;
constexpr int32_t MARGIN = 5;

struct StepRule {
  int facing;
  int32_t walk_animation;
  int dx;  // how far the town moves, the opposite way to the player
  int dy;
};

StepRule RuleFor(Direction direction) {
  switch (direction) {
    case Direction::Right:
      return {3, 7, -STEP, 0};
    case Direction::Left:
      return {1, 5, STEP, 0};
    case Direction::Up:
      return {2, 6, 0, STEP};
    case Direction::Down:
      return {0, 4, 0, -STEP};
  }
  return {0, 4, 0, 0};
}

// Strictly inside: touching an edge is no hit.
bool StrictlyInside(int32_t low, int32_t point, int32_t length) {
  return low < point && point < low + length;
}

}  // namespace

bool StepHitsCell(Direction direction, int32_t cx, int32_t cy) {
  bool across_rows = StrictlyInside(cy, PLAYER_TOP + MARGIN, CELL_HEIGHT) ||
                     StrictlyInside(cy, PLAYER_BOTTOM - MARGIN, CELL_HEIGHT);
  bool across_columns = StrictlyInside(cx, PLAYER_LEFT + MARGIN, CELL_WIDTH) ||
                        StrictlyInside(cx, PLAYER_RIGHT - MARGIN, CELL_WIDTH);
  switch (direction) {
    case Direction::Right:
      return StrictlyInside(cx, PLAYER_RIGHT, CELL_WIDTH) && across_rows;
    case Direction::Left:
      return StrictlyInside(cx, PLAYER_LEFT, CELL_WIDTH) && across_rows;
    case Direction::Up:
      return StrictlyInside(cy, PLAYER_TOP, CELL_HEIGHT) && across_columns;
    case Direction::Down:
      return StrictlyInside(cy, PLAYER_BOTTOM, CELL_HEIGHT) && across_columns;
  }
  return false;
}

bool CellBlocks(int32_t code) {
  switch (code) {
    case CELL_OBSTACLE:
    case CELL_BUY_DOOR:
    case CELL_UPGRADE_DOOR:
    case CELL_FIGHT_DOOR:
    case CELL_CRACK_DOOR:
    case CELL_WALL:
      return true;
    default:
      break;
  }
  // A hoe's place stops him only while she is his and at home.
  int32_t n = HoeNumberOfCell(code);
  if (n == 0 || pimp.hoe_count < n) return false;
  return !pimp.hoes[n - 1].is_out;
}

void TryStep(Direction direction) {
  StepRule rule = RuleFor(direction);
  // Walking on in the same direction keeps the animation running.
  if (!player_walking || player_facing != rule.facing) {
    SetSpriteAnimation(&player_sprite, rule.walk_animation);
    player_facing = rule.facing;
  }

  town_x += rule.dx;
  town_y += rule.dy;
  SetSpritePosition(&town_sprite, town_x, town_y);

  // Every cell moves. The step is taken back when any cell it runs into blocks, and the door that
  // opens is the first blocking one in row order: a harmless cell hit earlier in the same pass
  // must not let the player walk into a wall and stick there.
  bool blocked = false;
  int32_t blocking_code = CELL_EMPTY;
  for (int32_t i = 0; i < town_map.rows; ++i) {
    for (int32_t j = 0; j < town_map.columns; ++j) {
      TownCell& cell = town_map.cells[i][j];
      cell.x += rule.dx;
      cell.y += rule.dy;
      if (blocked) continue;
      if (StepHitsCell(direction, cell.x - view_origin_x, cell.y - view_origin_y) &&
          CellBlocks(cell.code)) {
        blocked = true;
        blocking_code = cell.code;
      }
    }
  }

  if (blocked) {
    if (rule.dx != 0) ShiftTownX(-rule.dx);
    if (rule.dy != 0) ShiftTownY(-rule.dy);
    town_x -= rule.dx;
    town_y -= rule.dy;
    SetSpritePosition(&town_sprite, town_x, town_y);
    OpenScreenForCell(blocking_code);
  }
  // A blocked step still counts as walking: he pushes against the wall.
  player_walking = true;
}
