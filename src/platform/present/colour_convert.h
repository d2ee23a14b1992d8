// Turning the visible 8-bit surface into 32-bit pixels for presentation and captures.
#pragma once

#include <cstdint>

namespace platform {

// Palette index to 0xFFRRGGBB, built once per palette change.
struct ColourTable {
  uint32_t argb[256];
};

void BuildColourTable(const uint8_t* palette_rgbx, ColourTable& table);
// Converts `height` rows of `width` pixels; `dst_pitch` counts uint32 pixels.
void ConvertToArgb(const uint8_t* src, int32_t src_pitch, int32_t width, int32_t height,
                   const ColourTable& table, uint32_t* dst, int32_t dst_pitch);

}  // namespace platform
