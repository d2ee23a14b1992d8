// The world file: loaded as start-up loads it, then walked a few steps each way. Steps into
// doors and hoe places open their screens, which the keyboard here leaves at once with Space.
#include <cstddef>
#include <cstdint>

#include "engine/display.h"
#include "engine/sprite.h"
#include "fuzz_input_file.h"
#include "model/records.h"
#include "platform/headless.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town/town_sprites.h"
#include "town/walking.h"

namespace {

struct Leg {
  Direction direction;
  int steps;
};
constexpr Leg kWalk[] = {
    {Direction::Right, 6}, {Direction::Down, 6}, {Direction::Left, 12}, {Direction::Up, 12}};

bool MakeSprite(Sprite* sprite, int32_t width, int32_t height) {
  return CreateSprite(sprite, 0, 0, width, height, 1, SPRITE_ONE_FRAME | SPRITE_SHOWN,
                      DDSCAPS_SYSTEMMEMORY, 255, 8) != 0;
}

// Whatever the steps did, every placed cell still sits where the town picture says it should:
// a step scrolls all of them or none.
void CheckCellsFollowThePicture() {
  const int32_t moved_x = town_x - (-770);
  const int32_t moved_y = town_y - 50;
  for (int32_t i = 0; i < town_map.rows; ++i) {
    for (int32_t j = 0; j < town_map.columns; ++j) {
      const TownCell& cell = town_map.cells[i][j];
      if (cell.code == CELL_EMPTY) continue;
      if (cell.x != j * CELL_WIDTH - 1160 + moved_x || cell.y != i * CELL_HEIGHT - 260 + moved_y) {
        __builtin_trap();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::HeadlessBackend& backend = platform::UseHeadless();
  // Every screen a step opens is left with Space.
  backend.on_touch = [](platform::HeadlessBackend& keys) { keys.Press(platform::VK_SPACE); };
  InitDisplay(800, 600, 8);
  // Shown here, unlike in the game, so that drawing the cells blits them too.
  bool made = MakeSprite(&obstacle_sprite, 16, 15) && MakeSprite(&player_sprite, 15, 23) &&
              MakeSprite(&town_sprite, 8, 8);
  for (Sprite& sprite : hoe_sprites) made = made && MakeSprite(&sprite, 25, 28);
  if (!made) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = WriteInputFile(data, size, "world1.txt");
  pimp = Pimp();
  pimp.hoe_count = ROSTER_SIZE;  // every hoe place blocks and opens her screen
  pimp.hoes[3].is_out = true;    // except hers: she is out
  status_message = " ";
  town_x = -770;
  town_y = 50;
  player_facing = 0;
  player_walking = true;

  LoadTownMapFile(path.c_str());
  if (town_map.rows < 0 || town_map.rows > TOWN_MAX_ROWS || town_map.columns < 0 ||
      town_map.columns > TOWN_MAX_COLUMNS) {
    __builtin_trap();
  }
  for (const Leg& leg : kWalk) {
    for (int s = 0; s < leg.steps; ++s) {
      TryStep(leg.direction);
      DrawTownCells();
    }
  }
  CheckCellsFollowThePicture();
  return 0;
}
