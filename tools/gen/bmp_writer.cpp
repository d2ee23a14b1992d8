/*
 * Writes a Canvas as an 8-bit BMP with the game palette. The pixel data is RLE8 or plain padded
 * rows, whichever is smaller. The whole file is built in memory and then written in one call.
 */
#include "bmp_writer.h"

#include <cstdio>
#include <vector>

#include "little_endian.h"
#include "rle8.h"

namespace gen {
namespace {

constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRle8 = 1;

// Rows run bottom first, each padded with zero bytes to a multiple of 4: width 5 gives 8-byte
// rows.
std::vector<uint8_t> UncompressedRows(const Canvas& canvas) {
  const size_t row_bytes = (size_t(canvas.width) + 3) / 4 * 4;
  std::vector<uint8_t> out;
  out.reserve(row_bytes * size_t(canvas.height));
  for (int y = canvas.height - 1; y >= 0; --y) {
    out.insert(out.end(), canvas.pixels.begin() + size_t(y) * canvas.width,
               canvas.pixels.begin() + size_t(y + 1) * canvas.width);
    out.resize(out.size() + row_bytes - size_t(canvas.width), 0);
  }
  return out;
}

}  // namespace

bool WriteBmp8(const std::string& path, const Canvas& canvas) {
  std::vector<uint8_t> data = EncodeRle8(canvas);
  uint32_t compression = kRle8;
  std::vector<uint8_t> plain = UncompressedRows(canvas);
  // A tie goes to the uncompressed rows.
  if (plain.size() <= data.size()) {
    data.swap(plain);
    compression = kUncompressed;
  }
  const uint32_t image_size = uint32_t(data.size());
  // File header 14 bytes, info header 40, and 256 palette entries of 4 bytes each: 1078.
  const uint32_t pixel_offset = 14 + 40 + 256 * 4;
  std::vector<uint8_t> out;
  out.reserve(pixel_offset + image_size);
  // File header.
  PutLe16(out, 0x4D42);
  PutLe32(out, pixel_offset + image_size);
  PutLe16(out, 0);
  PutLe16(out, 0);
  PutLe32(out, pixel_offset);
  // Info header.
  PutLe32(out, 40);
  PutLe32(out, uint32_t(canvas.width));
  // A positive height tells readers that the rows run bottom row first, as both encodings store
  // them.
  PutLe32(out, uint32_t(canvas.height));
  PutLe16(out, 1);
  PutLe16(out, 8);
  PutLe32(out, compression);
  PutLe32(out, image_size);
  PutLe32(out, 2835);  // 72 dpi
  PutLe32(out, 2835);
  PutLe32(out, 256);
  PutLe32(out, 256);
  for (const Rgb& c : GamePalette()) {
    // Each palette entry is stored as blue, green, red, then a zero byte.
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  out.insert(out.end(), data.begin(), data.end());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // The result of fclose counts too, because buffered bytes can fail to reach the file only when
  // it closes.
  return std::fclose(f) == 0 && ok;
}

}  // namespace gen
