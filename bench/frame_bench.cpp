// One town frame as the game draws it: clear the back surface, the town picture stretched over
// the screen, a dozen small keyed sprites, the flip and the conversion for presenting; and the
// same frame while nothing moves. Next to
// it, the floor (copying one screen of bytes) and the same frame through SDL's generic surfaces.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/composition.h"
#include "engine/display.h"
#include "engine/sprite.h"
#include "platform/platform.h"
#include "platform/present/colour_convert.h"
#include "platform/present/sharp_scaler.h"

namespace {

constexpr uint8_t KEY = 255;
constexpr int kSmallCount = 12;

struct SpriteSize {
  int32_t width, height, drawn_width, drawn_height;
};
SpriteSize SmallSize(int i) {
  return i % 2 == 0 ? SpriteSize{15, 23, 50, 70} : SpriteSize{25, 28, 55, 70};
}
int32_t SmallX(int i) {
  return 40 + (i % 6) * 130;
}
int32_t SmallY(int i) {
  return 120 + (i / 6) * 220;
}

// Deterministic picture content with about one see-through pixel in eight.
void Paint(uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, uint32_t seed) {
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const uint8_t value = static_cast<uint8_t>(seed >> 24);
      pixels[y * pitch + x] = (seed >> 8) % 8 == 0 ? KEY : static_cast<uint8_t>(value % 250);
    }
  }
}

struct EngineScene {
  Sprite town;
  Sprite small[kSmallCount];
  platform::ColourTable table;
  std::vector<uint32_t> argb = std::vector<uint32_t>(800 * 600);

  EngineScene() {
    platform::UseHeadless();
    InitDisplay(800, 600, 8);
    for (int i = 0; i < 256; ++i)
      palette_entries[i] = PaletteEntry{uint8_t(i), uint8_t(255 - i), 80, 4};
    CreateSprite(&town, -770, 50, 672, 507, 1, SPRITE_ONE_FRAME | SPRITE_SHOWN,
                 DDSCAPS_SYSTEMMEMORY, KEY, 8);
    Surface* frame = town.frame_surfaces[0];
    Paint(frame->pixels.data(), 672, 507, frame->pitch, 1);
    for (int i = 0; i < kSmallCount; ++i) {
      const SpriteSize size = SmallSize(i);
      CreateSprite(&small[i], SmallX(i), SmallY(i), size.width, size.height, 1,
                   SPRITE_ONE_FRAME | SPRITE_SHOWN, DDSCAPS_SYSTEMMEMORY, KEY, 8);
      Surface* cell = small[i].frame_surfaces[0];
      Paint(cell->pixels.data(), size.width, size.height, cell->pitch, 100 + i);
    }
    platform::BuildColourTable(reinterpret_cast<const uint8_t*>(palette_entries), table);
  }
  ~EngineScene() {
    DestroySprite(&town);
    for (Sprite& sprite : small) DestroySprite(&sprite);
    ShutDownDisplay();
  }
};

// The town frame's draws: cleared, the stretched town, the figures over it.
void DrawTownScene(EngineScene& scene) {
  FillSurface(back_surface, 0, nullptr);
  DrawSprite(&scene.town, 1472, 1152, back_surface);
  for (int i = 0; i < kSmallCount; ++i) {
    const SpriteSize size = SmallSize(i);
    DrawSprite(&scene.small[i], size.drawn_width, size.drawn_height, back_surface);
  }
}

void BM_EngineTownFrame(benchmark::State& state) {
  EngineScene scene;
  for (auto _ : state) {
    DrawTownScene(scene);
    FlipDisplay();
    platform::ConvertToArgb(primary_surface->pixels.data(), primary_surface->pitch, 800, 600,
                            scene.table, scene.argb.data(), 800);
    benchmark::DoNotOptimize(scene.argb.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EngineTownFrame)->Unit(benchmark::kMicrosecond);

// The same frame while nothing moves, as the game draws it: the draws are written down, the flip
// finds them the same as last time's and puts back that picture where the panel covered it, and
// the panel goes over it again. Nothing is converted: the picture on screen has not changed.
void BM_EngineStandingFrame(benchmark::State& state) {
  EngineScene scene;
  for (auto _ : state) {
    DeferDrawsUntilFlip(back_surface);
    DrawTownScene(scene);
    FlipDisplay();
    FillArea(0, 800, 484, 600, 0xFF);
    FillArea(0, 800, 490, 600, 0);
    benchmark::DoNotOptimize(primary_surface->pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EngineStandingFrame)->Unit(benchmark::kMicrosecond);

// The town frame made into a 1024 x 768 window's picture on the CPU, as under Xvfb: scaled
// straight from the 8-bit picture through its colours, every row (a new picture) and only the
// rows a walk changes (the town, not the sky above it or the panel below).
void WindowPicture1024(benchmark::State& state, int32_t first_changed, int32_t last_changed) {
  EngineScene scene;
  DrawTownScene(scene);
  FlipDisplay();
  std::vector<uint8_t> changed(600, 0);
  std::fill(changed.begin() + first_changed, changed.begin() + last_changed, 1);
  platform::SharpScaler scaler;
  std::vector<uint32_t> window(1024 * 768);
  std::vector<platform::RowBand> drawn;
  for (auto _ : state) {
    drawn.clear();
    scaler.Prepare(800, 600, 1024, 768);
    scaler.ScaleIndexed(primary_surface->pixels.data(), primary_surface->pitch, scene.table.argb,
                        window.data(), 1024, changed.data(), &drawn);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
}
void BM_WindowPicture1024(benchmark::State& state) {
  WindowPicture1024(state, 0, 600);
}
BENCHMARK(BM_WindowPicture1024)->Unit(benchmark::kMicrosecond);
void BM_WindowPicture1024Walking(benchmark::State& state) {
  WindowPicture1024(state, 50, 484);
}
BENCHMARK(BM_WindowPicture1024Walking)->Unit(benchmark::kMicrosecond);

void BM_CopyOneScreenOfBytes(benchmark::State& state) {
  std::vector<uint8_t> from(800 * 600, 7);
  std::vector<uint8_t> to(800 * 600);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyOneScreenOfBytes)->Unit(benchmark::kMicrosecond);

SDL_Surface* MakeIndexedSurface(int width, int height, SDL_Palette* palette, uint32_t seed) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_SetSurfacePalette(surface, palette);
  SDL_LockSurface(surface);
  Paint(static_cast<uint8_t*>(surface->pixels), width, height, surface->pitch, seed);
  SDL_UnlockSurface(surface);
  SDL_SetColorKey(surface, SDL_TRUE, KEY);
  return surface;
}

void BM_SdlTownFrame(benchmark::State& state) {
  SDL_Palette* palette = SDL_AllocPalette(256);
  std::vector<SDL_Color> colours(256);
  for (int i = 0; i < 256; ++i) colours[i] = SDL_Color{uint8_t(i), uint8_t(255 - i), 80, 255};
  SDL_SetPaletteColors(palette, colours.data(), 0, 256);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_SetSurfacePalette(screen, palette);
  SDL_Surface* town = MakeIndexedSurface(672, 507, palette, 1);
  SDL_Surface* small[kSmallCount];
  for (int i = 0; i < kSmallCount; ++i) {
    small[i] = MakeIndexedSurface(SmallSize(i).width, SmallSize(i).height, palette, 100 + i);
  }
  for (auto _ : state) {
    SDL_FillRect(screen, nullptr, 0);
    SDL_Rect town_rect{-770, 50, 1472, 1152};
    SDL_BlitScaled(town, nullptr, screen, &town_rect);
    for (int i = 0; i < kSmallCount; ++i) {
      SDL_Rect rect{SmallX(i), SmallY(i), SmallSize(i).drawn_width, SmallSize(i).drawn_height};
      SDL_BlitScaled(small[i], nullptr, screen, &rect);
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_ARGB8888, 0);
    benchmark::DoNotOptimize(argb->pixels);
    SDL_FreeSurface(argb);
  }
  for (SDL_Surface* surface : small) SDL_FreeSurface(surface);
  SDL_FreeSurface(town);
  SDL_FreeSurface(screen);
  SDL_FreePalette(palette);
}
BENCHMARK(BM_SdlTownFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
