// 8-bit .BMP output with the common palette.
#pragma once

#include <string>

#include "canvas.h"

namespace gen {

// Rows are stored bottom row first: run-length encoded (RLE8) when that is smaller, else
// uncompressed, each row padded to a whole number of 4-byte words.
bool WriteBmp8(const std::string& path, const Canvas& canvas);

}  // namespace gen
