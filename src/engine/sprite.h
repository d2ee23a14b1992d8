// Movable pictures of up to 64 frames with a see-through colour key and animation lists.
#pragma once

#include <cstdint>

#include "engine/bitmap_file.h"
#include "engine/display.h"

// When set, AnimateSprite pins frame 0 and ignores any animation list.
constexpr int32_t SPRITE_ONE_FRAME = 0x01;
// AnimateSprite steps through the current animation list only when this is set.
constexpr int32_t SPRITE_ANIM_LISTS = 0x04;
// While this is clear, DrawSprite draws nothing but still reports success.
constexpr int32_t SPRITE_SHOWN = 0x10;
// Added by LoadSpriteFrame once a frame has been copied in.
constexpr int32_t SPRITE_FRAMES_LOADED = 0x80;
constexpr int32_t SPRITE_MAX_FRAMES = 64;
constexpr int32_t SPRITE_MAX_ANIMS = 16;
constexpr int32_t DDSCAPS_SYSTEMMEMORY = 0x800;

struct Sprite {
  // CreateSprite sets this to 1.
  int32_t status = 0;
  int32_t flags = 0;
  // Top-left position, truncated toward zero when drawn.
  float x = 0;
  float y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bits_per_pixel = 0;
  // Index into frame_surfaces that DrawSprite shows; it must be below frame_count.
  int32_t frame = 0;
  int32_t frame_count = 0;
  int32_t anim = 0;
  // Counts calls toward anim_period before the next step.
  int32_t anim_ticks = 0;
  int32_t anim_step = 0;
  int32_t anim_period = 0;
  int32_t* anim_lists[SPRITE_MAX_ANIMS] = {};      // owned, each ended by -1
  Surface* frame_surfaces[SPRITE_MAX_FRAMES] = {};  // owned
};

int32_t CreateSprite(Sprite* sprite, int32_t x, int32_t y, int32_t width, int32_t height,
                     int32_t frame_count, int32_t flags, int32_t memory_caps, uint16_t color_key,
                     int32_t bits_per_pixel);
int32_t LoadSpriteFrame(Sprite* sprite, const BitmapFile& picture, int32_t index, int32_t cx,
                        int32_t cy);
int32_t LoadSpriteAnimation(Sprite* sprite, int32_t number, int32_t count, const int32_t* frames);
int32_t SetSpriteAnimation(Sprite* sprite, int32_t number);
int32_t SetSpriteAnimSpeed(Sprite* sprite, int32_t period);
int32_t SetSpritePosition(Sprite* sprite, int32_t x, int32_t y);
int32_t ShowSprite(Sprite* sprite);
int32_t HideSprite(Sprite* sprite);
int32_t AnimateSprite(Sprite* sprite);
int32_t DrawSprite(Sprite* sprite, int32_t width, int32_t height, Surface* destination);
int32_t DestroySprite(Sprite* sprite);
