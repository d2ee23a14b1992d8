// Frames composed lazily (their draws written down and made at the flip, or a repeated picture
// copied) show exactly what drawing at once shows, and a repeated picture keeps its name.
#include "engine/composition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

constexpr uint16_t KEY = 255;

// A town-like scene: a big keyed background stretched past the screen and a small keyed figure.
struct Scene {
  Sprite town;
  Sprite figure;
  Scene() {
    CreateSprite(&town, 0, 0, 67, 50, 1, SPRITE_ONE_FRAME | SPRITE_SHOWN, DDSCAPS_SYSTEMMEMORY, KEY,
                 8);
    CreateSprite(&figure, 375, 265, 15, 23, 2, SPRITE_ONE_FRAME | SPRITE_SHOWN,
                 DDSCAPS_SYSTEMMEMORY, KEY, 8);
    Paint(town.frame_surfaces[0], 1);
    Paint(figure.frame_surfaces[0], 2);
    Paint(figure.frame_surfaces[1], 3);
  }
  ~Scene() {
    DestroySprite(&town);
    DestroySprite(&figure);
  }
  // Stripes of colours with see-through pixels among them, drawn through the engine.
  static void Paint(Surface* surface, uint8_t seed) {
    for (int32_t y = 0; y < surface->height; y += 3) {
      const auto value = static_cast<uint8_t>((y * 7 + seed * 31) % 256);
      Rect band{0, y, surface->width, y + 3};
      FillSurface(surface, value, &band);
    }
  }
};

struct FrameSpec {
  const char* name;
  int32_t town_x;
  int32_t figure_frame;
  std::string status;
  std::function<void(Scene&)> before;  // something done between frames, or nothing
};

// One town frame as the game makes it: compose, flip, then the panel over the visible surface.
void DrawFrame(Scene& scene, const FrameSpec& spec, bool lazy) {
  if (spec.before) spec.before(scene);
  if (lazy) DeferDrawsUntilFlip(back_surface);
  FillSurface(back_surface, 0, nullptr);
  SetSpritePosition(&scene.town, spec.town_x, -40);
  DrawSprite(&scene.town, 1472, 1152, back_surface);
  scene.figure.frame = spec.figure_frame;
  DrawSprite(&scene.figure, 50, 70, back_surface);
  FlipDisplay();
  FillArea(193, 607, 465, 600, 0x82);
  FillArea(0, 800, 490, 600, 0);
  DrawShadowText("STATUS: ", spec.status, 200, 467);
}

TEST(Composition, LazyFramesShowWhatDrawingAtOnceShows) {
  const auto screen_draws = [](Scene&) {
    FillArea(100, 300, 100, 200, 9);  // a screen drawn over the last frame
    DrawShadowText("a screen's text", "", 120, 120);
  };
  const auto figure_repainted = [](Scene& scene) {
    Scene::Paint(scene.figure.frame_surfaces[0], 9);
  };
  const auto font_reopened = [](Scene&) {
    platform::OpenFont(DataDir() + "/" + TEXT_FONT_FILE, TEXT_POINT_SIZE);
  };
  const std::vector<FrameSpec> frames = {
      {"first", -770, 0, "Welcome", nullptr},
      {"the same again", -770, 0, "Welcome", nullptr},
      {"the same a third time", -770, 0, "Welcome", nullptr},
      {"a longer status", -770, 0, "Hoe 1 is back and brought $120 home", nullptr},
      {"a shorter status", -770, 0, "x", nullptr},
      {"the same after the shorter status", -770, 0, "x", nullptr},
      {"a source repainted between frames", -770, 0, "x", figure_repainted},
      {"the repainted source once more", -770, 0, "x", nullptr},
      {"a screen drew over the picture", -770, 0, "x", screen_draws},
      {"the town again after the screen", -770, 0, "x", nullptr},
      {"the figure's next frame", -770, 1, "x", nullptr},
      {"scrolled", -760, 1, "x", nullptr},
      {"scrolled back", -770, 1, "x", nullptr},
      {"and standing", -770, 1, "x", font_reopened},
      {"still standing", -770, 1, "x", nullptr},
  };
  std::vector<std::vector<uint8_t>> at_once;
  {
    FreshDisplay();
    Scene scene;
    for (const FrameSpec& frame : frames) {
      DrawFrame(scene, frame, false);
      at_once.push_back(primary_surface->pixels);
    }
  }
  FreshDisplay();
  Scene scene;
  for (size_t i = 0; i < frames.size(); ++i) {
    DrawFrame(scene, frames[i], true);
    ASSERT_TRUE(primary_surface->pixels == at_once[i]) << frames[i].name;
  }
}

TEST(Composition, EngineOperationsOnAPendingSurfaceFindItsPixelsDrawn) {
  FreshDisplay();
  Scene scene;
  std::unique_ptr<Surface> copy = CreateSurface(800, 600);
  DeferDrawsUntilFlip(back_surface);
  FillSurface(back_surface, 4, nullptr);
  DrawSprite(&scene.figure, 50, 70, back_surface);
  // Reading the pending surface makes its draws first.
  BlitSurface(copy.get(), Rect{0, 0, 800, 600}, *back_surface, Rect{0, 0, 800, 600}, false);
  EXPECT_EQ(copy->pixels[0], 4);
  EXPECT_EQ(copy->pixels, back_surface->pixels);
  // A source released before the flip is drawn before it goes.
  DeferDrawsUntilFlip(back_surface);
  FillSurface(back_surface, 5, nullptr);
  Sprite gone;
  CreateSprite(&gone, 0, 0, 4, 4, 1, SPRITE_ONE_FRAME | SPRITE_SHOWN, DDSCAPS_SYSTEMMEMORY, KEY, 8);
  FillSurface(gone.frame_surfaces[0], 6, nullptr);
  DrawSprite(&gone, 8, 8, back_surface);
  DestroySprite(&gone);
  FlipDisplay();
  EXPECT_EQ(primary_surface->pixels[0], 6);
  EXPECT_EQ(primary_surface->pixels[8], 5);
}

TEST(Composition, APictureMadeTheSameWayKeepsItsNameAndAnyChangeGivesANewOne) {
  FreshDisplay();
  Scene scene;
  const platform::DisplaySource* source = platform::GetDisplaySource();
  const FrameSpec standing{"standing", -770, 0, "Welcome", nullptr};
  DrawFrame(scene, standing, true);
  DrawFrame(scene, standing, true);
  const uint64_t name = source->generation;
  const uint64_t drawn = source->drawn;
  DrawFrame(scene, standing, true);
  EXPECT_EQ(source->generation, name);
  EXPECT_GT(source->drawn, drawn);  // drawn again, all the same

  DrawFrame(scene, {"new status", -770, 0, "Welcome back", nullptr}, true);
  EXPECT_NE(source->generation, name);
  DrawFrame(scene, standing, true);
  const uint64_t back_to_standing = source->generation;
  EXPECT_NE(back_to_standing, name);  // named anew: it was not the picture just before
  DrawFrame(scene, standing, true);
  EXPECT_EQ(source->generation, back_to_standing);

  PaletteEntry palette[256] = {};
  SetDisplayPalette(palette);
  EXPECT_NE(source->generation, back_to_standing);
  DrawFrame(scene, {"moved", -760, 0, "Welcome", nullptr}, true);
  EXPECT_NE(source->generation, back_to_standing);
}

}  // namespace
