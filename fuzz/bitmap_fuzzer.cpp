// A picture file as the game uses one: loaded into shared_picture, its cells cut into sprite
// frames the way start-up cuts the sheets, copied into an intro image and shown as a screen's
// full-screen picture.
#include <cstddef>
#include <cstdint>

#include "engine/bitmap_file.h"
#include "engine/bitmap_image.h"
#include "engine/display.h"
#include "engine/sprite.h"
#include "fuzz_input_file.h"
#include "platform/headless.h"

namespace {

Sprite town;
Sprite walker;
Sprite hoe;
Sprite small_hoe;
BitmapImage page;

constexpr int32_t WALK_FRAMES = 24;

bool CreateFrames(Sprite* sprite, int32_t width, int32_t height, int32_t frames) {
  return CreateSprite(sprite, 0, 0, width, height, frames, SPRITE_ONE_FRAME | SPRITE_SHOWN,
                      DDSCAPS_SYSTEMMEMORY, 255, 8) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::UseHeadless();
  InitDisplay(800, 600, 8);
  // The sizes start-up gives the town, the player and the hoes.
  if (!CreateFrames(&town, 672, 507, 1) || !CreateFrames(&walker, 15, 23, WALK_FRAMES) ||
      !CreateFrames(&hoe, 64, 79, 1) || !CreateFrames(&small_hoe, 25, 28, 1)) {
    __builtin_trap();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = WriteInputFile(data, size, "picture.bmp");
  if (LoadBitmapFile(shared_picture, path.c_str()) == 0) {
    UnloadBitmapFile(shared_picture);
    return 0;
  }

  // Sprite sheets: every cell start-up takes, then one far outside any picture.
  LoadSpriteFrame(&town, shared_picture, 0, 0, 0);
  for (int32_t i = 0; i < WALK_FRAMES; ++i) LoadSpriteFrame(&walker, shared_picture, i, i, 0);
  LoadSpriteFrame(&hoe, shared_picture, 0, 0, 0);
  LoadSpriteFrame(&small_hoe, shared_picture, 0, 0, 0);
  LoadSpriteFrame(&small_hoe, shared_picture, 0, 700, 700);
  SetDisplayPalette(shared_picture.palette);
  DrawSprite(&walker, 50, 70, back_surface);

  // An intro page, drawn straight onto the locked visible surface.
  DestroyBitmapImage(&page);
  CreateBitmapImage(&page, 0, 0, 800, 600, 8);
  LoadBitmapImage(&page, shared_picture, 0, 0);
  if (LockPrimarySurface() != nullptr) {
    DrawBitmapImage(&page, primary_pixels, primary_pitch);
    UnlockPrimarySurface();
  }

  // A screen's background: ShowPicture unloads the picture when done.
  BitmapImage scratch;
  ShowPicture(&scratch);
  UnloadBitmapFile(shared_picture);
  return 0;
}
