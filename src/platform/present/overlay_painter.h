// Painting over a picture being presented, never into the game's surfaces: the dimming, fills,
// rims and shadowed text that the screen notice and the input overlay lay over the picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/font.h"

namespace platform {

// A picture of 0xFFRRGGBB pixels (pitch counted in pixels), or of 0xFFBBGGRR ones with
// `red_last` (a web canvas's byte order). Put draws nothing outside it.
struct Canvas {
  uint32_t* argb;
  int32_t pitch;
  int32_t width;
  int32_t height;
  bool red_last;

  void Put(int32_t x, int32_t y, uint32_t colour) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    if (red_last) {
      colour = (colour & 0xFF00FF00u) | ((colour >> 16) & 0xFFu) | ((colour & 0xFFu) << 16);
    }
    argb[static_cast<ptrdiff_t>(y) * pitch + x] = colour;
  }
  uint32_t Get(int32_t x, int32_t y) const { return argb[static_cast<ptrdiff_t>(y) * pitch + x]; }
};

// Darkens a pixel to about a third, so the picture still shows through behind what lies over it.
inline uint32_t Dimmed(uint32_t argb) {
  return 0xFF000000 | (((argb >> 2) & 0x3F3F3F) + ((argb >> 4) & 0x0F0F0F));
}

void Fill(const Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
// A frame `thickness` pixels wide just inside the rectangle.
void Rim(const Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness,
         uint32_t colour);
// Dims the rectangle's pixels; dimming treats the three channels alike, so it works in either
// byte order.
void DimArea(const Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h);
// Rendered text in `colour` at (x, y), over its black shadow a pixel right and down.
void ShadowedText(const Canvas& c, const TextMask& mask, int32_t x, int32_t y, uint32_t colour);
// The same, each pixel of the text drawn `scale` times as wide and tall, its shadow as far off.
void LargeShadowedText(const Canvas& c, const TextMask& mask, int32_t x, int32_t y, int32_t scale,
                       uint32_t colour);

}  // namespace platform
