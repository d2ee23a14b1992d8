#include "bmp_writer.h"

#include <cstdio>
#include <vector>

namespace gen {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

bool WriteBmp8(const std::string& path, const Canvas& canvas) {
  const uint32_t row_bytes = (uint32_t(canvas.width) + 3) / 4 * 4;
  const uint32_t image_size = row_bytes * uint32_t(canvas.height);
  const uint32_t pixel_offset = 14 + 40 + 256 * 4;
  std::vector<uint8_t> out;
  out.reserve(pixel_offset + image_size);
  // File header.
  Put16(out, 0x4D42);
  Put32(out, pixel_offset + image_size);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, pixel_offset);
  // Info header.
  Put32(out, 40);
  Put32(out, uint32_t(canvas.width));
  Put32(out, uint32_t(canvas.height));
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);  // no compression
  Put32(out, image_size);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 256);
  Put32(out, 256);
  for (const Rgb& c : GamePalette()) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  for (int y = canvas.height - 1; y >= 0; --y) {
    out.insert(out.end(), canvas.pixels.begin() + size_t(y) * canvas.width,
               canvas.pixels.begin() + size_t(y + 1) * canvas.width);
    out.resize(out.size() + row_bytes - uint32_t(canvas.width), 0);
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace gen
