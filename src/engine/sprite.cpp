/*
 * Manages a Sprite record's owned frame surfaces and animation lists. CreateSprite releases
 * whatever the record held and makes frame_count colour-keyed surfaces, and LoadSpriteFrame copies
 * sheet cells into them. LoadSpriteAnimation installs lists ended by -1, AnimateSprite advances
 * the frame once per call, and DrawSprite blits the current frame onto a destination, skipping key
 * pixels. DestroySprite frees frames and lists but leaves the record's other fields as they were.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/block_copy.h"
#include "engine/composition.h"

namespace {

void ReleaseFrames(Sprite* sprite) {
  for (Surface*& surface : sprite->frame_surfaces) {
    BeforeSurfaceUse(surface);
    delete surface;
    surface = nullptr;
  }
}

void ReleaseAnimations(Sprite* sprite) {
  for (int32_t*& list : sprite->anim_lists) {
    delete[] list;
    list = nullptr;
  }
}

// Float screen positions are truncated toward zero; values beyond int32 stick at its limits.
int32_t TruncateToInt(float value) {
  // Comparisons with NaN are false, so the negated test sends NaN and everything at or below -2^31
  // to INT32_MIN; 2147483648.0f is the first float above INT32_MAX.
  if (!(value > -2147483648.0f)) return INT32_MIN;  // also NaN
  if (value >= 2147483648.0f) return INT32_MAX;
  return static_cast<int32_t>(value);
}

int32_t ListLength(const int32_t* list) {
  int32_t length = 0;
  while (list[length] != -1) ++length;
  return length;
}

}  // namespace

int32_t CreateSprite(Sprite* sprite, int32_t x, int32_t y, int32_t width, int32_t height,
                     int32_t frame_count, int32_t flags, int32_t memory_caps, uint16_t color_key,
                     int32_t bits_per_pixel) {
  (void)memory_caps;  // every frame lives in system memory here
  // A null record or a frame count outside 0..64 is refused before anything is released; a count
  // of zero gives a sprite with no frames.
  if (!sprite || frame_count < 0 || frame_count > SPRITE_MAX_FRAMES) return 0;
  // A record created again gives up its old frames and lists instead of losing them.
  ReleaseFrames(sprite);
  ReleaseAnimations(sprite);
  sprite->status = 1;
  sprite->flags = flags;
  sprite->frame = 0;
  sprite->frame_count = frame_count;
  sprite->bits_per_pixel = bits_per_pixel;
  sprite->anim = sprite->anim_ticks = sprite->anim_step = sprite->anim_period = 0;
  sprite->x = static_cast<float>(x);
  sprite->y = static_cast<float>(y);
  sprite->width = width;
  sprite->height = height;
  // Each frame is a new width x height surface with its colour key switched on, so DrawSprite
  // treats pixels equal to color_key as see-through.
  for (int32_t i = 0; i < frame_count; ++i) {
    std::unique_ptr<Surface> surface = CreateSurface(width, height);
    if (!surface) return 0;
    surface->has_color_key = true;
    surface->color_key = color_key;
    sprite->frame_surfaces[i] = surface.release();
  }
  return 1;
}

int32_t LoadSpriteFrame(Sprite* sprite, const BitmapFile& picture, int32_t index, int32_t cx,
                        int32_t cy) {
  if (!sprite || index < 0 || index >= sprite->frame_count || index >= SPRITE_MAX_FRAMES) return 0;
  Surface* surface = sprite->frame_surfaces[index];
  const PictureView view = ViewPicture(picture);
  if (!surface || !view.pixels) return 0;
  BeforeSurfaceWrite(surface);
  // Sheets are grids of cells framed and separated by one-pixel lines.
  const int64_t column = static_cast<int64_t>(cx) * (sprite->width + 1) + 1;
  const int64_t row = static_cast<int64_t>(cy) * (sprite->height + 1) + 1;
  if (column < INT32_MIN || column > INT32_MAX || row < INT32_MIN || row > INT32_MAX) return 0;
  CopyBlockFromPicture(view, static_cast<int32_t>(column), static_cast<int32_t>(row),
                       surface->pixels.data(), surface->pitch, surface->width, surface->height);
  sprite->flags |= SPRITE_FRAMES_LOADED;
  return 1;
}

int32_t LoadSpriteAnimation(Sprite* sprite, int32_t number, int32_t count, const int32_t* frames) {
  if (!sprite || number < 0 || number >= SPRITE_MAX_ANIMS || count < 1 || !frames) return 0;
  // The list holds count frames plus the -1 end mark. The old list for this number is freed only
  // after the new one exists, so a failed allocation leaves the old list in place.
  int32_t* list = new (std::nothrow) int32_t[static_cast<size_t>(count) + 1];
  if (!list) return 0;
  std::memcpy(list, frames, sizeof(int32_t) * static_cast<size_t>(count));
  list[count] = -1;
  delete[] sprite->anim_lists[number];
  sprite->anim_lists[number] = list;
  return 1;
}

int32_t SetSpriteAnimation(Sprite* sprite, int32_t number) {
  if (!sprite || number < 0 || number >= SPRITE_MAX_ANIMS) return 0;
  sprite->anim = number;
  // The list restarts at step 0, but frame keeps its old value until AnimateSprite next advances.
  sprite->anim_step = 0;
  return 1;
}

int32_t SetSpriteAnimSpeed(Sprite* sprite, int32_t period) {
  if (!sprite) return 0;
  sprite->anim_period = period;
  return 1;
}

int32_t SetSpritePosition(Sprite* sprite, int32_t x, int32_t y) {
  if (!sprite) return 0;
  sprite->x = static_cast<float>(x);
  sprite->y = static_cast<float>(y);
  return 1;
}

int32_t ShowSprite(Sprite* sprite) {
  if (!sprite) return 0;
  sprite->flags |= SPRITE_SHOWN;
  return 1;
}

int32_t HideSprite(Sprite* sprite) {
  if (!sprite) return 0;
  sprite->flags &= ~SPRITE_SHOWN;
  return 1;
}

int32_t AnimateSprite(Sprite* sprite) {
  if (!sprite) return 0;
  if (sprite->flags & SPRITE_ONE_FRAME) {
    sprite->frame = 0;
    return 1;
  }
  if (!(sprite->flags & SPRITE_ANIM_LISTS)) return 1;
  if (sprite->anim < 0 || sprite->anim >= SPRITE_MAX_ANIMS) return 0;
  const int32_t* list = sprite->anim_lists[sprite->anim];
  if (!list) return 0;
  // Example: the list {3, 5, 7} with period 2 moves on every second call and shows 5, 7, 3, 5 in
  // turn, so step 0's frame appears only after a wrap. A period of 0 or less moves on every call.
  if (++sprite->anim_ticks >= sprite->anim_period) {
    sprite->anim_ticks = 0;
    ++sprite->anim_step;
    // The end mark (or a step left over from a longer list) starts the list again.
    if (sprite->anim_step < 0 || sprite->anim_step >= ListLength(list)) sprite->anim_step = 0;
    sprite->frame = list[sprite->anim_step];
  }
  return 1;
}

int32_t DrawSprite(Sprite* sprite, int32_t width, int32_t height, Surface* destination) {
  if (!sprite) return 0;
  if (!(sprite->flags & SPRITE_SHOWN)) return 1;
  if (!destination || sprite->frame < 0 || sprite->frame >= sprite->frame_count ||
      sprite->frame >= SPRITE_MAX_FRAMES) {
    return 0;
  }
  const Surface* frame = sprite->frame_surfaces[sprite->frame];
  if (!frame) return 0;
  // The target spans width x height from the truncated position, so a frame drawn at a size other
  // than its own is stretched by BlitSurface.
  const Rect target{TruncateToInt(sprite->x), TruncateToInt(sprite->y),
                    TruncateToInt(sprite->x + static_cast<float>(width)),
                    TruncateToInt(sprite->y + static_cast<float>(height))};
  return BlitSurface(destination, target, *frame, Rect{0, 0, frame->width, frame->height}, true);
}

int32_t DestroySprite(Sprite* sprite) {
  if (!sprite) return 0;
  ReleaseFrames(sprite);
  ReleaseAnimations(sprite);
  return 1;
}
