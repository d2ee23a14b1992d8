#include "engine/bitmap_rle.h"

#include <cstring>

namespace {

// A pair of bytes starting with 0 is an escape; any other pair is a run of one colour.
constexpr uint8_t END_OF_LINE = 0;
constexpr uint8_t END_OF_BITMAP = 1;
constexpr uint8_t DELTA = 2;

// Runs and literal stretches are mostly a few pixels long: plain overlapping word stores beat
// the string instructions that memset and memcpy of an unknown length become.
void CopyShort(uint8_t* to, const uint8_t* from, size_t count) {
  if (count >= 8) {
    for (size_t i = 0; i + 8 < count; i += 8) std::memcpy(to + i, from + i, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else {
    for (size_t i = 0; i < count; ++i) to[i] = from[i];
  }
}

void FillShort(uint8_t* to, uint8_t colour, size_t count) {
  uint8_t pattern[8];
  std::memset(pattern, colour, sizeof(pattern));
  if (count >= 8) {
    for (size_t i = 0; i + 8 < count; i += 8) std::memcpy(to + i, pattern, 8);
    std::memcpy(to + count - 8, pattern, 8);
  } else if (count >= 4) {
    std::memcpy(to, pattern, 4);
    std::memcpy(to + count - 4, pattern, 4);
  } else {
    for (size_t i = 0; i < count; ++i) to[i] = colour;
  }
}

struct RleStream {
  const uint8_t* data;
  size_t bytes;
  size_t at = 0;

  bool Has(size_t count) const { return bytes - at >= count; }
};

// Where the next pixel goes: x from the left, y counted up from the bottom row.
struct RleTarget {
  uint8_t* pixels;
  int64_t width;
  int64_t height;
  int64_t x = 0;
  int64_t y = 0;

  bool Fits(int64_t count) const { return y < height && x + count <= width; }
  uint8_t* Next() const { return pixels + (height - 1 - y) * width + x; }
};

bool PutRun(RleTarget& target, uint8_t count, uint8_t colour) {
  if (!target.Fits(count)) return false;
  FillShort(target.Next(), colour, count);
  target.x += count;
  return true;
}

// Absolute mode: `count` literal pixels, padded to a whole 16-bit word.
bool PutLiterals(RleStream& stream, RleTarget& target, uint8_t count) {
  const size_t stored = (count + 1u) & ~1u;
  if (!stream.Has(stored) || !target.Fits(count)) return false;
  CopyShort(target.Next(), stream.data + stream.at, count);
  stream.at += stored;
  target.x += count;
  return true;
}

bool NextLine(RleTarget& target) {
  if (target.y >= target.height) return false;
  target.x = 0;
  ++target.y;
  return true;
}

bool MoveBy(RleStream& stream, RleTarget& target) {
  if (!stream.Has(2)) return false;
  const int64_t x = target.x + stream.data[stream.at];
  const int64_t y = target.y + stream.data[stream.at + 1];
  stream.at += 2;
  if (x > target.width || y >= target.height) return false;
  target.x = x;
  target.y = y;
  return true;
}

}  // namespace

bool DecodeRle8(const uint8_t* data, size_t bytes, uint8_t* pixels, int32_t width, int32_t height) {
  if (!data || !pixels || width <= 0 || height <= 0) return false;
  std::memset(pixels, 0, static_cast<size_t>(width) * static_cast<size_t>(height));
  RleStream stream{data, bytes};
  RleTarget target{pixels, width, height};
  while (stream.Has(2)) {
    const uint8_t first = data[stream.at];
    const uint8_t second = data[stream.at + 1];
    stream.at += 2;
    bool fine = true;
    if (first > 0) {
      fine = PutRun(target, first, second);
    } else if (second == END_OF_LINE) {
      fine = NextLine(target);
    } else if (second == END_OF_BITMAP) {
      return true;
    } else if (second == DELTA) {
      fine = MoveBy(stream, target);
    } else {
      fine = PutLiterals(stream, target, second);
    }
    if (!fine) return false;
  }
  return false;  // no end-of-bitmap mark before the data ran out
}
