/*
 * Encodes a canvas row by row from the bottom up. Each row is cut greedily into encoded runs,
 * absolute stretches and single-pixel runs, and EncodeRle8 adds the escape codes between rows.
 */
#include "rle8.h"

#include <algorithm>

namespace gen {
namespace {

// Every count is written as a single byte.
constexpr int kLongestRun = 255;

int RunLength(const uint8_t* row, int from, int width) {
  const int end = std::min(width, from + kLongestRun);
  int to = from + 1;
  while (to < end && row[to] == row[from]) ++to;
  return to - from;
}

// How many pixels from `from` belong to no run of two or more.
int LiteralLength(const uint8_t* row, int from, int width) {
  const int end = std::min(width, from + kLongestRun);
  int to = from;
  while (to < end && !(to + 1 < width && row[to + 1] == row[to])) ++to;
  return to - from;
}

void EncodeRow(const uint8_t* row, int width, std::vector<uint8_t>& out) {
  int x = 0;
  while (x < width) {
    const int run = RunLength(row, x, width);
    if (run >= 2) {
      out.push_back(uint8_t(run));
      out.push_back(row[x]);
      x += run;
      continue;
    }
    const int literal = LiteralLength(row, x, width);
    // Shorter stretches cannot use absolute mode, because a 0 followed by 0, 1 or 2 is an escape
    // code.
    if (literal >= 3) {
      out.push_back(0);
      out.push_back(uint8_t(literal));
      out.insert(out.end(), row + x, row + x + literal);
      // Absolute data must end on a 16-bit boundary, so an odd-length stretch gets a pad byte.
      if (literal % 2) out.push_back(0);
      x += literal;
    } else {
      out.push_back(1);
      out.push_back(row[x]);
      x += 1;
    }
  }
}

}  // namespace

std::vector<uint8_t> EncodeRle8(const Canvas& canvas) {
  std::vector<uint8_t> out;
  for (int y = canvas.height - 1; y >= 0; --y) {
    EncodeRow(canvas.pixels.data() + size_t(y) * canvas.width, canvas.width, out);
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);
  }
  return out;
}

}  // namespace gen
