// Cutting a block out of a loaded picture, for images and sprite frames.
#pragma once

#include <cstdint>

#include "engine/bitmap_file.h"

// Copies `rows` rows of `row_bytes` bytes whose top-left pixel is (column, row) of the picture
// into `destination` (`pitch` bytes per row). The part of the block outside the picture is left
// as the destination held it.
void CopyBlockFromPicture(const PictureView& picture, int32_t column, int32_t row,
                          uint8_t* destination, int32_t pitch, int32_t row_bytes, int32_t rows);
