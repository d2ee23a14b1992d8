/*
 * Turns 8-bit palette pixels into 32-bit ARGB by building a 256-entry lookup table from the
 * palette once, then replacing each pixel by its table entry row by row.
 */
#include "platform/present/colour_convert.h"

namespace platform {

void BuildColourTable(const uint8_t* palette_rgbx, ColourTable& table) {
  for (int i = 0; i < 256; ++i) {
    const uint8_t* entry = palette_rgbx + i * 4;
    // The palette entry (0x12, 0x34, 0x56, flags) gives 0xFF123456; the fourth byte is ignored and
    // alpha is always opaque.
    table.argb[i] =
        0xFF000000u | (uint32_t{entry[0]} << 16) | (uint32_t{entry[1]} << 8) | uint32_t{entry[2]};
  }
}

void ConvertToArgb(const uint8_t* src, int32_t src_pitch, int32_t width, int32_t height,
                   const ColourTable& table, uint32_t* dst, int32_t dst_pitch) {
  for (int32_t y = 0; y < height; ++y) {
    // Row offsets are computed in intptr_t, not int32_t.
    const uint8_t* in = src + static_cast<intptr_t>(y) * src_pitch;
    uint32_t* out = dst + static_cast<intptr_t>(y) * dst_pitch;
    int32_t x = 0;
    // Four pixels per step, the rest one by one: a width of 10 does 8 here and 2 below.
    for (; x + 4 <= width; x += 4) {
      out[x] = table.argb[in[x]];
      out[x + 1] = table.argb[in[x + 1]];
      out[x + 2] = table.argb[in[x + 2]];
      out[x + 3] = table.argb[in[x + 3]];
    }
    for (; x < width; ++x) out[x] = table.argb[in[x]];
  }
}

}  // namespace platform
