// Run-length encoded 8-bit pixel data (BI_RLE8), as Windows bitmaps store it.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t BI_RLE8 = 1;

// Decodes `bytes` of RLE8 data into `pixels`, width x height palette indices, top row first (the
// stream itself starts at the bottom row). Pixels the stream skips (by a delta or by ending
// early) are colour 0. Returns false for a damaged stream: a run past its row or the picture, a
// delta off the picture, or data that runs out before the end-of-bitmap mark. Never reads or
// writes outside the two buffers.
bool DecodeRle8(const uint8_t* data, size_t bytes, uint8_t* pixels, int32_t width, int32_t height);
