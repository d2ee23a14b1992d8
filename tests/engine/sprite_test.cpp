// Sprites: creation limits, cutting frames from sheets, animation stepping and the stretched,
// colour-keyed, clipped draw.
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/test_support.h"

namespace {

// Pixels equal to this value are skipped by the keyed draw, as ReferenceDraw shows.
constexpr uint16_t KEY = 255;

// A sprite of one frame filled with a pattern that holds the colour key here and there.
struct PatternSprite {
  // Each pixel comes from a linear congruential step on seed. Bits 16..23 give the colour, and
  // about one step in five (when (seed >> 8) % 5 == 0) forces the key. So equal seeds and sizes
  // always give equal patterns.
  Sprite sprite;
  PatternSprite(int32_t width, int32_t height, uint32_t seed) {
    CreateSprite(&sprite, 0, 0, width, height, 1, SPRITE_ONE_FRAME | SPRITE_SHOWN,
                 DDSCAPS_SYSTEMMEMORY, KEY, 8);
    Surface* frame = sprite.frame_surfaces[0];
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        seed = seed * 1103515245u + 12345u;
        uint8_t value = static_cast<uint8_t>(seed >> 16);
        if ((seed >> 8) % 5 == 0) value = KEY;
        // Rows are written through pitch, the frame surface's row stride.
        frame->pixels[static_cast<size_t>(y) * frame->pitch + x] = value;
      }
    }
  }
  // Destroying the sprite in the destructor frees its frame surfaces even when an assertion ends a
  // test early.
  ~PatternSprite() { DestroySprite(&sprite); }
};

// The stretch written out the slow way: every destination pixel inside the rectangle and the
// surface takes source ((dx - left) * src_w / dst_w, (dy - top) * src_h / dst_h).
std::vector<uint8_t> ReferenceDraw(std::vector<uint8_t> screen, int32_t pitch, int32_t width,
                                   int32_t height, const Surface& frame, Rect r) {
  // int64_t keeps (dx - left) * frame width exact even when the rectangle reaches far off screen.
  // Only the part of the rectangle that lies on the surface is visited. For the "player" case (15
  // wide stretched to 50 at x 375), dx 400 reads sx = 25 * 15 / 50 = 7.
  const int64_t dst_w = r.right - r.left;
  const int64_t dst_h = r.bottom - r.top;
  for (int64_t dy = std::max(r.top, 0); dy < std::min(r.bottom, height); ++dy) {
    for (int64_t dx = std::max(r.left, 0); dx < std::min(r.right, width); ++dx) {
      const int64_t sx = (dx - r.left) * frame.width / dst_w;
      const int64_t sy = (dy - r.top) * frame.height / dst_h;
      const uint8_t value = frame.pixels[sy * frame.pitch + sx];
      if (value != KEY) screen[dy * pitch + dx] = value;
    }
  }
  return screen;
}

TEST(SpriteDraw, StretchedKeyedDrawsMatchTheNearestPixelRuleAndStayOnTheSurface) {
  struct Case {
    const char* name;
    int32_t frame_w, frame_h;
    float x, y;
    int32_t w, h;
  };
  // Cases cover stretching far past the screen, crossing the left edge and the bottom-right edge,
  // shrinking, a 1:1 copy and lying wholly off the surface.
  const Case cases[] = {
      {"town background", 672, 507, -770, 50, 1472, 1152},
      {"player", 15, 23, 375, 265, 50, 70},
      {"hoe at the left edge", 25, 28, -30.5f, 100, 55, 70},
      {"hoe past the bottom right", 64, 79, 780, 560, 55, 70},
      {"shrunk", 40, 30, 100, 100, 7, 5},
      {"same size", 16, 15, 3, 4, 16, 15},
      {"fully off screen", 16, 15, -100, -100, 50, 70},
  };
  for (const Case& c : cases) {
    FreshDisplay();
    FillSurface(back_surface, 17, nullptr);
    PatternSprite pattern(c.frame_w, c.frame_h, 7);
    pattern.sprite.x = c.x;
    pattern.sprite.y = c.y;
    const std::vector<uint8_t> before = back_surface->pixels;
    // The float edges are clamped to about ±2e9 so the cast to int32_t stays in range. The cast
    // then truncates toward zero, so the left edge case -30.5 gives left -30 and right trunc(24.5)
    // = 24.
    const Rect rect{static_cast<int32_t>(std::max(c.x, -2e9f)),
                    static_cast<int32_t>(std::max(c.y, -2e9f)),
                    static_cast<int32_t>(std::min(c.x + c.w, 2e9f)),
                    static_cast<int32_t>(std::min(c.y + c.h, 2e9f))};
    // The expected picture starts from a copy of the whole surface, so any write outside the
    // rectangle, or any wrongly kept key pixel, makes the comparison fail.
    const std::vector<uint8_t> expected = ReferenceDraw(before, back_surface->pitch, 800, 600,
                                                        *pattern.sprite.frame_surfaces[0], rect);
    // A draw that lands wholly off the surface still returns 1.
    EXPECT_EQ(DrawSprite(&pattern.sprite, c.w, c.h, back_surface), 1) << c.name;
    EXPECT_TRUE(back_surface->pixels == expected) << c.name;
  }
}

TEST(SpriteDraw, ClipListLimitsTheDraw) {
  FreshDisplay();
  PatternSprite pattern(10, 10, 3);
  Surface* frame = pattern.sprite.frame_surfaces[0];
  // Every row of the frame is set to 5, so no pixel is the key and every covered pixel must
  // change.
  for (int32_t y = 0; y < 10; ++y) std::memset(&frame->pixels[y * frame->pitch], 5, 10);
  const Rect clips[] = {{0, 0, 20, 20}, {40, 40, 60, 60}};
  AttachClipper(back_surface, 2, clips);
  DrawSprite(&pattern.sprite, 100, 100, back_surface);
  // The 10 x 10 frame is stretched over 0..99. (19, 19) lies inside the first clip rectangle,
  // while (19, 20) lies just below it and (30, 30) lies between the two rectangles.
  EXPECT_EQ(back_surface->pixels[19 * back_surface->pitch + 19], 5);
  EXPECT_EQ(back_surface->pixels[20 * back_surface->pitch + 19], 0);
  EXPECT_EQ(back_surface->pixels[30 * back_surface->pitch + 30], 0);
  // (40, 59) lies inside the second rectangle, and (40, 60) falls on its exclusive bottom edge.
  EXPECT_EQ(back_surface->pixels[59 * back_surface->pitch + 40], 5);
  EXPECT_EQ(back_surface->pixels[60 * back_surface->pitch + 40], 0);
}

TEST(SpriteDraw, RectangleEdgesAreTruncatedTowardZero) {
  FreshDisplay();
  PatternSprite pattern(1, 1, 0);
  // A value of 9 is not the key, so the single pixel always shows where it is drawn.
  pattern.sprite.frame_surfaces[0]->pixels[0] = 9;
  pattern.sprite.x = 10.7f;
  pattern.sprite.y = -0.5f;
  ASSERT_EQ(DrawSprite(&pattern.sprite, 2, 2, back_surface), 1);
  const auto at = [](int x, int y) { return back_surface->pixels[y * back_surface->pitch + x]; };
  EXPECT_EQ(at(9, 0), 0);
  EXPECT_EQ(at(10, 0), 9);  // left 10, right trunc(12.7) = 12
  EXPECT_EQ(at(11, 0), 9);
  EXPECT_EQ(at(12, 0), 0);
  EXPECT_EQ(at(10, 1), 0);  // top trunc(-0.5) = 0, bottom trunc(1.5) = 1: one row
}

// A hidden sprite returns 1 but draws nothing. Frame numbers outside the one loaded frame, a width
// of 0, a null surface or a null sprite return 0. The final loop proves that none of these calls,
// nor the ±3e9 positions, wrote a pixel.
TEST(SpriteDraw, HiddenSpritesAndBadFramesDrawNothing) {
  FreshDisplay();
  PatternSprite pattern(4, 4, 1);
  HideSprite(&pattern.sprite);
  EXPECT_EQ(DrawSprite(&pattern.sprite, 50, 50, back_surface), 1);
  ShowSprite(&pattern.sprite);
  for (int32_t frame : {-1, 1, 64, 1000}) {
    pattern.sprite.frame = frame;
    EXPECT_EQ(DrawSprite(&pattern.sprite, 50, 50, back_surface), 0) << frame;
  }
  pattern.sprite.frame = 0;
  EXPECT_EQ(DrawSprite(&pattern.sprite, 0, 50, back_surface), 0);
  EXPECT_EQ(DrawSprite(&pattern.sprite, 50, 50, nullptr), 0);
  pattern.sprite.x = 3e9f;  // beyond any screen position
  DrawSprite(&pattern.sprite, 50, 50, back_surface);
  pattern.sprite.x = -3e9f;
  DrawSprite(&pattern.sprite, 50, 50, back_surface);
  EXPECT_EQ(DrawSprite(nullptr, 50, 50, back_surface), 0);
  for (uint8_t value : back_surface->pixels) ASSERT_EQ(value, 0);
}

// 65 and -1 frames are refused and the status stays 0. With 64 accepted below, 64 is the largest
// count allowed.
TEST(Sprite, CreateRefusesImpossibleFrameCountsAndDestroyEmptiesEverySlot) {
  Sprite sprite;
  EXPECT_EQ(CreateSprite(&sprite, 0, 0, 4, 4, 65, 0, 0, KEY, 8), 0);
  EXPECT_EQ(CreateSprite(&sprite, 0, 0, 4, 4, -1, 0, 0, KEY, 8), 0);
  EXPECT_EQ(sprite.status, 0);
  EXPECT_EQ(CreateSprite(nullptr, 0, 0, 4, 4, 1, 0, 0, KEY, 8), 0);
  EXPECT_EQ(CreateSprite(&sprite, 0, 0, 0, 4, 1, 0, 0, KEY, 8), 0);  // no surface of width 0

  // The position is kept as floats, and every one of the 64 frame surfaces carries the colour key.
  ASSERT_EQ(CreateSprite(&sprite, 3, -4, 4, 4, 64, SPRITE_ANIM_LISTS, 0x800, KEY, 8), 1);
  EXPECT_EQ(sprite.x, 3.0f);
  EXPECT_EQ(sprite.y, -4.0f);
  EXPECT_NE(sprite.frame_surfaces[63], nullptr);
  EXPECT_EQ(sprite.frame_surfaces[63]->color_key, KEY);
  const int32_t frames[] = {1, 2};
  LoadSpriteAnimation(&sprite, 15, 2, frames);
  // Destroy empties every frame slot and every animation list, and a second destroy on the emptied
  // sprite still returns 1.
  EXPECT_EQ(DestroySprite(&sprite), 1);
  for (Surface* surface : sprite.frame_surfaces) EXPECT_EQ(surface, nullptr);
  for (int32_t* list : sprite.anim_lists) EXPECT_EQ(list, nullptr);
  EXPECT_EQ(DestroySprite(&sprite), 1);
}

TEST(Sprite, FramesAreCutFromTheSheetGridAndClippedToIt) {
  // Cells of 3 x 2 with one-pixel lines on a 10 x 7 sheet: cells (0..1, 0..1) and one column of
  // cell (2, *).
  BitmapFile sheet;
  sheet.info_header.biWidth = 10;
  sheet.info_header.biHeight = 7;
  sheet.info_header.biBitCount = 8;
  sheet.pixels.reset(new uint8_t[70]);
  // Sheet pixel i holds i = row * 10 + column, so each value a frame holds names the sheet
  // position it came from.
  for (int i = 0; i < 70; ++i) sheet.pixels[i] = static_cast<uint8_t>(i);
  Sprite sprite;
  ASSERT_EQ(CreateSprite(&sprite, 0, 0, 3, 2, 3, SPRITE_ONE_FRAME, 0, KEY, 8), 1);
  // The arguments after the sheet are the frame slot, then the cell's column and row in the grid.
  ASSERT_EQ(LoadSpriteFrame(&sprite, sheet, 0, 1, 1), 1);
  EXPECT_TRUE(sprite.flags & SPRITE_FRAMES_LOADED);
  const Surface* frame = sprite.frame_surfaces[0];
  // Cell (1, 1) starts at column 1 * 4 + 1 = 5, row 1 * 3 + 1 = 4.
  EXPECT_EQ(frame->pixels[0], 4 * 10 + 5);
  EXPECT_EQ(frame->pixels[2], 4 * 10 + 7);
  // Stepping one pitch into the frame moves one sheet row down, to row 5.
  EXPECT_EQ(frame->pixels[frame->pitch], 5 * 10 + 5);

  // Cell (2, 1) reaches past the sheet's right edge by two columns: only what exists is taken.
  ASSERT_EQ(LoadSpriteFrame(&sprite, sheet, 1, 2, 1), 1);
  // Cell (2, 1) starts at column 2 * 4 + 1 = 9. Only that column exists, so frame pixel 1 keeps
  // its cleared 0.
  EXPECT_EQ(sprite.frame_surfaces[1]->pixels[0], 4 * 10 + 9);
  EXPECT_EQ(sprite.frame_surfaces[1]->pixels[1], 0);
  EXPECT_EQ(LoadSpriteFrame(&sprite, sheet, 2, 100000, -5), 1);  // nothing of it on the sheet

  // With 3 frames, slot 3 and slot -1 are refused, as is a sheet with no pixels.
  EXPECT_EQ(LoadSpriteFrame(&sprite, sheet, 3, 0, 0), 0);
  EXPECT_EQ(LoadSpriteFrame(&sprite, sheet, -1, 0, 0), 0);
  EXPECT_EQ(LoadSpriteFrame(&sprite, BitmapFile(), 0, 0, 0), 0);
  DestroySprite(&sprite);
}

// Each test gets a 2 x 2 sprite of 12 frames with animation lists enabled, and it is destroyed
// after the test.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreateSprite(&sprite_, 0, 0, 2, 2, 12, SPRITE_ANIM_LISTS | SPRITE_SHOWN, 0, KEY, 8),
              1);
  }
  void TearDown() override { DestroySprite(&sprite_); }
  void Load(int32_t number, std::vector<int32_t> frames) {
    ASSERT_EQ(
        LoadSpriteAnimation(&sprite_, number, static_cast<int32_t>(frames.size()), frames.data()),
        1);
  }
  // Calls AnimateSprite the given number of times, expects 1 from each call, and records the frame
  // shown after every call.
  std::vector<int32_t> Run(int calls) {
    std::vector<int32_t> frames;
    for (int i = 0; i < calls; ++i) {
      EXPECT_EQ(AnimateSprite(&sprite_), 1);
      frames.push_back(sprite_.frame);
    }
    return frames;
  }
  Sprite sprite_;
};

// With period 10 the list steps on calls 10, 20, 30 and 40: to entry 1 (5), entry 2 (4), entry 3
// (5), and then past the end back to entry 0 (4). Until the first step the sprite keeps frame 0.
TEST_F(AnimationTest, PeriodTenStepsOnEveryTenthCallAndWraps) {
  Load(5, {4, 5, 4, 5});
  SetSpriteAnimation(&sprite_, 5);
  SetSpriteAnimSpeed(&sprite_, 10);
  const std::vector<int32_t> frames = Run(40);
  EXPECT_EQ(frames[8], 0);
  EXPECT_EQ(frames[9], 5);
  EXPECT_EQ(frames[19], 4);
  EXPECT_EQ(frames[29], 5);
  EXPECT_EQ(frames[39], 4);  // the end mark starts the list again at its first entry
}

// List {1, 2} at period 0 gives 2 first, then wraps to 1, then 2. After the speed becomes 5, three
// calls leave the tick count at 3. Call 4 still shows 2, and call 5 steps to 1.
TEST_F(AnimationTest, SpeedChangeKeepsTheCountAndPeriodZeroStepsEveryCall) {
  Load(0, {1, 2});
  SetSpriteAnimation(&sprite_, 0);
  EXPECT_EQ(Run(3), (std::vector<int32_t>{2, 1, 2}));
  SetSpriteAnimSpeed(&sprite_, 5);
  Run(3);
  EXPECT_EQ(sprite_.anim_ticks, 3);
  EXPECT_EQ(Run(2), (std::vector<int32_t>{2, 1}));
}

// A new list starts showing from its second entry. Switching lists does not change the frame until
// the next step, and a one-entry list shows its only entry on every step.
TEST_F(AnimationTest, NewListShowsItsSecondEntryFirstAndOneEntryListsRepeat) {
  Load(1, {1, 2, 1, 2});
  Load(2, {7});
  SetSpriteAnimation(&sprite_, 1);
  EXPECT_EQ(Run(5), (std::vector<int32_t>{2, 1, 2, 1, 2}));
  SetSpriteAnimation(&sprite_, 2);
  EXPECT_EQ(sprite_.frame, 2);  // stays until the next step
  EXPECT_EQ(Run(3), (std::vector<int32_t>{7, 7, 7}));
}

// After three steps the position lies beyond the replacement list's two entries, so the next step
// starts that list at its first entry.
TEST_F(AnimationTest, ReplacingTheCurrentListWithAShorterOneStaysInside) {
  Load(3, {1, 2, 3, 4, 5});
  SetSpriteAnimation(&sprite_, 3);
  Run(3);
  Load(3, {9, 8});
  EXPECT_EQ(Run(3), (std::vector<int32_t>{9, 8, 9}));
}

// List numbers run from 0 to 15 and need at least one entry. Refused selections leave anim at 0,
// and stepping an unloaded list returns 0.
TEST_F(AnimationTest, BadNumbersAndMissingListsAreRefused) {
  const int32_t frames[] = {1};
  EXPECT_EQ(LoadSpriteAnimation(&sprite_, 16, 1, frames), 0);
  EXPECT_EQ(LoadSpriteAnimation(&sprite_, -1, 1, frames), 0);
  EXPECT_EQ(LoadSpriteAnimation(&sprite_, 0, 0, frames), 0);
  EXPECT_EQ(SetSpriteAnimation(&sprite_, 16), 0);
  EXPECT_EQ(SetSpriteAnimation(&sprite_, -1), 0);
  EXPECT_EQ(sprite_.anim, 0);
  EXPECT_EQ(AnimateSprite(&sprite_), 0);  // list 0 was never loaded
  // With SPRITE_ONE_FRAME and no lists, a step resets the frame to 0. With no flags, the frame is
  // left as it was. Both return 1.
  sprite_.flags = SPRITE_ONE_FRAME;
  sprite_.frame = 4;
  EXPECT_EQ(AnimateSprite(&sprite_), 1);
  EXPECT_EQ(sprite_.frame, 0);
  sprite_.flags = 0;
  sprite_.frame = 4;
  EXPECT_EQ(AnimateSprite(&sprite_), 1);
  EXPECT_EQ(sprite_.frame, 4);
}

}  // namespace
