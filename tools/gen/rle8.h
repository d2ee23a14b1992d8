// Run-length encoding of 8-bit pictures (BI_RLE8), the form most of the pictures are stored in.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace gen {

// The canvas as an RLE8 stream, bottom row first: runs of two or more equal pixels as encoded
// runs, stretches of three or more other pixels in absolute mode (padded to a whole word), the
// rest as runs of one; each row but the last ends with end-of-line, the last with end-of-bitmap.
std::vector<uint8_t> EncodeRle8(const Canvas& canvas);

}  // namespace gen
