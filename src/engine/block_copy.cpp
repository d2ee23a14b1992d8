/*
 * Copies a rectangular block of bytes out of a packed picture into a caller's buffer. The block is
 * clipped to the picture byte by byte, so any part falling outside it is skipped rather than read.
 */
#include "engine/block_copy.h"

#include <algorithm>
#include <cstring>

void CopyBlockFromPicture(const PictureView& picture, int32_t column, int32_t row,
                          uint8_t* destination, int32_t pitch, int32_t row_bytes, int32_t rows) {
  if (!picture.pixels || !destination || row_bytes <= 0 || rows <= 0) return;
  const int64_t stride = static_cast<int64_t>(picture.width) * picture.bytes_per_pixel;
  // Example: column -2, 1 byte per pixel, row_bytes 10 and a picture 100 wide copy picture bytes 0
  // to 8. They land 2 bytes into each destination row, whose first 2 bytes stay untouched.
  const int64_t block_left = static_cast<int64_t>(column) * picture.bytes_per_pixel;
  const int64_t first_byte = std::max<int64_t>(block_left, 0);
  const int64_t end_byte = std::min<int64_t>(block_left + row_bytes, stride);
  const int64_t first_row = std::max<int64_t>(row, 0);
  const int64_t end_row = std::min<int64_t>(static_cast<int64_t>(row) + rows, picture.height);
  if (first_byte >= end_byte || first_row >= end_row) return;
  for (int64_t r = first_row; r < end_row; ++r) {
    std::memcpy(destination + (r - row) * pitch + (first_byte - block_left),
                picture.pixels + r * stride + first_byte,
                static_cast<size_t>(end_byte - first_byte));
  }
}
