/*
 * Paints rectangles, frames, dimmed areas and shadowed text onto a Canvas: the primitives that
 * notices and overlays are built from. Fill, and so Rim and both text functions, write through
 * Canvas::Put, which drops pixels off the picture and swaps channels for `red_last`. DimArea clips
 * its own rectangle and writes the buffer directly.
 */
#include "platform/present/overlay_painter.h"

#include <algorithm>

namespace platform {

void Fill(const Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  for (int32_t j = y; j < y + h; ++j)
    for (int32_t i = x; i < x + w; ++i) c.Put(i, j, colour);
}

void Rim(const Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness,
         uint32_t colour) {
  for (int32_t t = 0; t < thickness; ++t) {
    // Ring t lies t pixels inside the rectangle and is 2t shorter each way; e.g. a 10 x 6
    // rectangle with thickness 2 gets rings of 10 x 6 and 8 x 4.
    Fill(c, x + t, y + t, w - 2 * t, 1, colour);
    Fill(c, x + t, y + h - 1 - t, w - 2 * t, 1, colour);
    Fill(c, x + t, y + t, 1, h - 2 * t, colour);
    Fill(c, x + w - 1 - t, y + t, 1, h - 2 * t, colour);
  }
}

void DimArea(const Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Clipped here rather than by Put, since the write below indexes the buffer directly.
  for (int32_t j = std::max(y, 0); j < std::min(y + h, c.height); ++j)
    for (int32_t i = std::max(x, 0); i < std::min(x + w, c.width); ++i)
      c.argb[static_cast<ptrdiff_t>(j) * c.pitch + i] = Dimmed(c.Get(i, j));
}

void ShadowedText(const Canvas& c, const TextMask& mask, int32_t x, int32_t y, uint32_t colour) {
  // Pass 0 puts the black shadow one pixel right and down, and pass 1 the colour at (x, y), so the
  // text covers its shadow where they overlap.
  for (int32_t pass = 0; pass < 2; ++pass) {
    const int32_t x0 = x + 1 - pass, y0 = y + 1 - pass;
    for (int32_t j = 0; j < mask.height; ++j)
      for (int32_t i = 0; i < mask.width; ++i)
        if (mask.bits[static_cast<size_t>(j) * mask.width + i])
          c.Put(x0 + i, y0 + j, pass ? colour : 0xFF000000);
  }
}

void LargeShadowedText(const Canvas& c, const TextMask& mask, int32_t x, int32_t y, int32_t scale,
                       uint32_t colour) {
  for (int32_t pass = 0; pass < 2; ++pass) {
    // With scale 3, each mask pixel becomes a 3 x 3 block and the shadow sits 3 pixels off.
    const int32_t x0 = x + (1 - pass) * scale, y0 = y + (1 - pass) * scale;
    for (int32_t j = 0; j < mask.height; ++j)
      for (int32_t i = 0; i < mask.width; ++i)
        if (mask.bits[static_cast<size_t>(j) * mask.width + i])
          Fill(c, x0 + i * scale, y0 + j * scale, scale, scale, pass ? colour : 0xFF000000);
  }
}

}  // namespace platform
