/*
 * Draws text onto 8-bit surfaces from a coverage mask the platform renders with the game's font,
 * in the palette index nearest to the requested colour. Nearest indices are remembered for the
 * palette in force, and this unit tries to open the font at most once. Text drawn on the visible
 * surface is reported to the platform both as a picture name and as written text. Shadowed text is
 * the same string drawn twice, shadow first.
 */
#include "engine/text.h"

#include <algorithm>
#include <cstring>

#include "engine/composition.h"
#include "engine/picture_name.h"
#include "platform/platform.h"

namespace {

// The text is drawn many times a frame in two colours; the nearest colours are looked up once
// per palette.
struct NearestCache {
  PaletteEntry palette[256];
  bool valid = false;
  ColorRef colours[4] = {};
  uint8_t indices[4] = {};
  // used is how many slots hold an answer; next is the slot the next miss overwrites, so the four
  // slots are replaced in turn.
  int32_t used = 0;
  int32_t next = 0;
};
NearestCache nearest_cache;

bool font_open_tried = false;

uint8_t SearchNearest(ColorRef colour) {
  const int32_t red = static_cast<int32_t>(colour & 0xFF);
  const int32_t green = static_cast<int32_t>((colour >> 8) & 0xFF);
  // COLORREF keeps red in the low byte, so 0x800080 gives red 128, green 0 and blue 128.
  const int32_t blue = static_cast<int32_t>((colour >> 16) & 0xFF);
  int32_t best = 0;
  int32_t best_distance = INT32_MAX;
  for (int32_t i = 0; i < 256; ++i) {
    const int32_t dr = palette_entries[i].peRed - red;
    const int32_t dg = palette_entries[i].peGreen - green;
    const int32_t db = palette_entries[i].peBlue - blue;
    const int32_t distance = dr * dr + dg * dg + db * db;
    // Strictly less keeps the lowest index among equal distances.
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
      if (distance == 0) break;
    }
  }
  return static_cast<uint8_t>(best);
}

// FNV-1a over the coverage mask.
uint64_t MaskHash(const platform::TextMask& mask) {
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t bit : mask.bits) hash = (hash ^ bit) * 1099511628211ull;
  return hash;
}

}  // namespace

bool OpenTextFont() {
  if (platform::FontOpen()) return true;
  // Only the first call that finds no font open tries to open it; later calls return false without
  // another attempt.
  if (font_open_tried) return false;
  font_open_tried = true;
  return platform::OpenFont(TEXT_FONT_FILE, TEXT_POINT_SIZE);
}

namespace {

// Renders `text` with the game's font, opening it on first use from the working folder.
bool RenderMask(const std::string& text, platform::TextMask& mask) {
  return OpenTextFont() && platform::RenderText(text, mask);
}

}  // namespace

uint8_t NearestPaletteIndex(ColorRef colour) {
  NearestCache& cache = nearest_cache;
  // Any change to palette_entries empties the cache, because old answers may point to other
  // colours.
  if (!cache.valid || std::memcmp(cache.palette, palette_entries, sizeof(cache.palette)) != 0) {
    std::memcpy(cache.palette, palette_entries, sizeof(cache.palette));
    cache.valid = true;
    cache.used = 0;
    cache.next = 0;
  }
  for (int32_t i = 0; i < cache.used; ++i) {
    if (cache.colours[i] == colour) return cache.indices[i];
  }
  const uint8_t index = SearchNearest(colour);
  cache.colours[cache.next] = colour;
  cache.indices[cache.next] = index;
  cache.next = (cache.next + 1) % 4;
  cache.used = std::min(cache.used + 1, 4);
  return index;
}

int32_t DrawGdiText(const char* text, int32_t x, int32_t y, ColorRef colour, Surface* surface) {
  // A locked surface has no device context to give.
  if (!text || !surface || surface->locked) return 0;
  // Empty text succeeds without drawing or renaming the picture.
  if (!*text) return 1;
  platform::TextMask mask;
  if (!RenderMask(text, mask)) return 0;
  const uint8_t index = NearestPaletteIndex(colour);
  BeforeSurfaceWrite(surface);
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + mask.width, surface->width);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + mask.height, surface->height);
  for (int64_t row = top; row < bottom; ++row) {
    // The pointer is offset so that bits[column] reads mask column column - x of mask row row - y,
    // and only clipped columns are read.
    const uint8_t* bits = mask.bits.data() + (row - y) * mask.width - x;
    uint8_t* out = surface->pixels.data() + row * surface->pitch;
    for (int64_t column = left; column < right; ++column) {
      // Zero mask bytes leave the surface as it was, so the text has no background box.
      if (bits[column]) out[column] = index;
    }
  }
  if (surface == primary_surface) {
    NoteVisiblePicture(
        NamePictureAfterText(text, x, y, index, mask.width, mask.height, MaskHash(mask)));
    platform::NoteTextWritten(text, x, y, mask.width, mask.height);
  }
  return 1;
}

void DrawShadowText(std::string first, std::string second, std::string third, int32_t x,
                    int32_t y) {
  const std::string text = first + second + third;
  // The shadow, one pixel down and right, is drawn first so the main text covers it; this offset
  // is why ShadowTextWidth adds 1.
  DrawGdiText(text.c_str(), x + 1, y + 1, TEXT_SHADOW_COLOUR, primary_surface);
  DrawGdiText(text.c_str(), x, y, TEXT_COLOUR, primary_surface);
  // The window puts a controller's buttons beside a line that names keys.
  platform::NotePromptWritten(text, x, y);
}

int32_t ShadowTextWidth(const std::string& text) {
  platform::TextMask mask;
  if (text.empty() || !RenderMask(text, mask)) return 0;
  return mask.width + 1;
}

void DrawShadowText(std::string first, std::string second, int32_t x, int32_t y) {
  DrawShadowText(std::move(first), std::move(second), std::string(), x, y);
}
