// Start-up: the display, the five intro pictures, the town's sprites, the progress marker and the
// town map; and the shut-down that releases them.
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/bitmap_file.h"
#include "engine/bitmap_image.h"
#include "engine/display.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "model/current_screen.h"
#include "platform/platform.h"
#include "screens/key_down.h"
#include "shell/game.h"
#include "town/end_question.h"
#include "town/keeping.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town/town_sprites.h"
#include "town/town_surroundings.h"

BitmapImage title_image;
BitmapImage page_image;

namespace {

constexpr uint16_t SEE_THROUGH = 255;
constexpr int32_t PLAYER_FRAMES = 24;
constexpr int32_t PLAYER_ANIM_SPEED = 10;

// Standing down, left, up, right, then walking down, left, up, right.
const int32_t kStandDown[] = {0};
const int32_t kStandLeft[] = {3};
const int32_t kStandUp[] = {6};
const int32_t kStandRight[] = {9};
const int32_t kWalkDown[] = {1, 2, 1, 2};
const int32_t kWalkLeft[] = {4, 5, 4, 5};
const int32_t kWalkUp[] = {7, 8, 7, 8};
const int32_t kWalkRight[] = {10, 11, 10, 11};

struct Animation {
  const int32_t* frames;
  int32_t count;
};
const Animation kPlayerAnimations[] = {
    {kStandDown, 1}, {kStandLeft, 1}, {kStandUp, 1}, {kStandRight, 1},
    {kWalkDown, 4},  {kWalkLeft, 4},  {kWalkUp, 4},  {kWalkRight, 4},
};

bool CreateGameSprite(Sprite* sprite, int32_t x, int32_t y, int32_t width, int32_t height,
                      int32_t frames, int32_t flags) {
  return CreateSprite(sprite, x, y, width, height, frames, flags, DDSCAPS_SYSTEMMEMORY, SEE_THROUGH,
                      8) != 0;
}

bool LoadTownSprite() {
  LoadBitmapFile(shared_picture, "TOWN18BIT.BMP");
  if (!CreateGameSprite(&town_sprite, town_x, town_y, 672, 507, 1,
                        SPRITE_ONE_FRAME | SPRITE_SHOWN)) {
    return false;
  }
  LoadSpriteFrame(&town_sprite, shared_picture, 0, 0, 0);
  SetDisplayPalette(shared_picture.palette);
  UnloadBitmapFile(shared_picture);
  return true;
}

bool LoadPlayerSprite() {
  LoadBitmapFile(shared_picture, "ASHWALK83.BMP");
  SetDisplayPalette(shared_picture.palette);
  if (!CreateGameSprite(&player_sprite, 375, 265, 15, 23, PLAYER_FRAMES,
                        SPRITE_ANIM_LISTS | SPRITE_SHOWN)) {
    return false;
  }
  for (int32_t i = 0; i < PLAYER_FRAMES; ++i)
    LoadSpriteFrame(&player_sprite, shared_picture, i, i, 0);
  for (int32_t a = 0; a < 8; ++a) {
    LoadSpriteAnimation(&player_sprite, a, kPlayerAnimations[a].count, kPlayerAnimations[a].frames);
  }
  SetSpriteAnimSpeed(&player_sprite, PLAYER_ANIM_SPEED);
  SetSpriteAnimation(&player_sprite, 0);
  UnloadBitmapFile(shared_picture);
  return true;
}

// The obstacle marker is made but never shown.
bool LoadObstacleSprite() {
  LoadBitmapFile(shared_picture, "OBSTACLE.BMP");
  if (!CreateGameSprite(&obstacle_sprite, 0, 0, 16, 15, 1, SPRITE_ONE_FRAME)) return false;
  LoadSpriteFrame(&obstacle_sprite, shared_picture, 0, 0, 0);
  SetDisplayPalette(shared_picture.palette);
  UnloadBitmapFile(shared_picture);
  return true;
}

bool LoadHoeSprites() {
  for (int32_t n = 1; n <= 10; ++n) {
    std::string file = "HoeSprite" + std::to_string(n) + ".BMP";
    LoadBitmapFile(shared_picture, file.c_str());
    // The first hoe's sheet is drawn smaller than the others'.
    int32_t width = n == 1 ? 25 : 64;
    int32_t height = n == 1 ? 28 : 79;
    if (!CreateGameSprite(&hoe_sprites[n - 1], 0, 0, width, height, 1,
                          SPRITE_ONE_FRAME | SPRITE_SHOWN)) {
      return false;
    }
    LoadSpriteFrame(&hoe_sprites[n - 1], shared_picture, 0, 0, 0);
    SetDisplayPalette(shared_picture.palette);
    UnloadBitmapFile(shared_picture);
  }
  return true;
}

void WriteProgressMarker() {
  std::ofstream marker("ErrorReport.txt", std::ios::out | std::ios::trunc);
  marker << "You've reached here! 11";
}

bool DataHas(const char* file) {
  return platform::DataFileComing(file) || static_cast<bool>(std::ifstream(file));
}

// A player who left the title with a controller is shown the controller's controls, one who
// plays by a touch screen's pad that pad's, where the data has that picture; the keyboard's
// otherwise.
const char* ControlsPicture() {
  constexpr const char* PAD_CONTROLS = "controls2pad.BMP";
  constexpr const char* TOUCH_CONTROLS = "controls2touch.BMP";
  if (platform::LastInputDevice() == platform::InputDevice::Pad && DataHas(PAD_CONTROLS)) {
    return PAD_CONTROLS;
  }
  if (platform::TouchPadShown() && DataHas(TOUCH_CONTROLS)) return TOUCH_CONTROLS;
  return "controls2.BMP";
}

}  // namespace

bool InitGame() {
  current_screen = ScreenId::Intro;
  ForgetEndOfGameAnswer();
  player_facing = 0;
  player_walking = true;
  town_x = -770;
  town_y = 50;

  InitDisplay(800, 600, 8);
  // The font opens now rather than at the first text: the window's notices (the screenshot's)
  // are written in it from the first picture on.
  OpenTextFont();
  fill_effects = BltFx{};
  fill_effects.dwSize = 100;
  platform::ShowCursor(false);

  // A kept game is offered over the title; continued, it goes straight to the town as it was.
  const KeptOffer offer = PrepareKeeping();
  DrawIntroPicture("INTRO1.BMP", &title_image);
  const bool continuing = offer.found && AskToContinue(offer);
  if (!continuing) {
    // The keys alternate, so a key still held from one picture does not end the next.
    WaitForIntroKey(platform::VK_RETURN);
    ShowIntroPicture(ControlsPicture(), &page_image, platform::VK_SPACE);
    ShowIntroPicture("instructions.BMP", &page_image, platform::VK_RETURN);
    ShowIntroPicture("pointers.BMP", &page_image, platform::VK_SPACE);
    ShowIntroPicture("pimpcrown.BMP", &page_image, platform::VK_RETURN);
  }

  if (!LoadTownSprite() || !LoadPlayerSprite() || !LoadObstacleSprite() || !LoadHoeSprites()) {
    return false;
  }
  LoadTownSurroundings();
  WriteProgressMarker();
  LoadTownMap();
  if (continuing) ContinueGame(offer.game, platform::SecondsAwaySince(offer.game.saved_at));
  current_screen = ScreenId::Town;
  BeginKeeping();
  return true;
}

void ShowIntroPicture(const char* file, BitmapImage* image, int key) {
  DrawIntroPicture(file, image);
  WaitForIntroKey(key);
}

void DrawIntroPicture(const char* file, BitmapImage* image) {
  LoadBitmapFile(shared_picture, file);
  DestroyBitmapImage(image);  // page_image still holds the previous page
  CreateBitmapImage(image, 0, 0, 800, 600, 8);
  LoadBitmapImage(image, shared_picture, 0, 0);
  SetDisplayPalette(shared_picture.palette);
  if (LockPrimarySurface() != nullptr) {
    DrawBitmapImage(image, primary_pixels, primary_pitch);
    UnlockPrimarySurface();
    if (shared_picture.pixels) platform::NoteShownPicture(shared_picture.file_name);
  }
  UnloadBitmapFile(shared_picture);
}

void WaitForIntroKey(int key) {
  waiting_for_key = true;
  while (waiting_for_key) {
    if (platform::GetAsyncKeyState(key) & 0x8000) waiting_for_key = false;
  }
}

bool ShutDownGame() {
  platform::ShowCursor(true);
  DestroyBitmapImage(&title_image);
  DestroyBitmapImage(&page_image);
  DestroySprite(&town_sprite);
  DestroySprite(&player_sprite);
  DestroySprite(&obstacle_sprite);
  for (Sprite& sprite : hoe_sprites) DestroySprite(&sprite);
  ShutDownDisplay();
  return true;
}
