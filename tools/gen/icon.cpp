#include "icon.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "canvas.h"
#include "figures.h"
#include "game_tables.h"
#include "palette.h"
#include "platform/platform.h"

namespace gen {
namespace {

// The icon is drawn at a whole multiple of this size and averaged down, so small icons stay
// smooth and the large ones of a web app's manifest (192 and 512) stay sharp.
constexpr int kDrawSize = 256;
constexpr int kLargestScale = 4;
constexpr uint8_t kClear = kWhite;  // pixels left see-through

Canvas DrawBadge(int scale) {
  const int size = kDrawSize * scale;
  Canvas c(size, size, kClear);
  const int centre = size / 2;
  FillCircle(c, centre, centre, centre - 2 * scale, kGold.at(7));
  FillCircle(c, centre, centre, centre - 12 * scale, kGold.at(3));
  FillCircle(c, centre, centre, centre - 18 * scale, kDusk.at(2));
  Glow(c, centre, centre + 30 * scale, 90 * scale, 90 * scale, kDusk, 700);
  const Canvas pimp = DrawPimp(168 * scale, 210 * scale);
  Blit(c, pimp, centre - pimp.width / 2, 26 * scale, kColorKey);
  return c;
}

// The smallest drawing that `size` divides: 1 for the sizes that divide 256, 3 for 192, 2 for
// 512; 0 when none up to kLargestScale does.
int ScaleFor(int size) {
  for (int scale = 1; scale <= kLargestScale; ++scale) {
    if (size > 0 && size <= kDrawSize * scale && kDrawSize * scale % size == 0) return scale;
  }
  return 0;
}

uint32_t Argb(uint8_t index) {
  if (index == kClear) return 0;
  const Rgb colour = GamePalette()[index];
  return 0xFF000000u | uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | colour.b;
}

// The badge averaged down to `size` pixels; empty for a size no drawing divides into.
std::vector<uint32_t> IconArgb(int size) {
  const int scale = ScaleFor(size);
  if (scale == 0) return {};
  const Canvas badge = DrawBadge(scale);
  const int step = kDrawSize * scale / size;
  std::vector<uint32_t> argb(size_t(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Average the covered pixels with their colours weighted by coverage.
      uint32_t a = 0, r = 0, g = 0, b = 0;
      for (int dy = 0; dy < step; ++dy) {
        for (int dx = 0; dx < step; ++dx) {
          const uint32_t p = Argb(badge.Get(x * step + dx, y * step + dy));
          const uint32_t alpha = p >> 24;
          a += alpha;
          r += (p >> 16 & 0xFF) * alpha;
          g += (p >> 8 & 0xFF) * alpha;
          b += (p & 0xFF) * alpha;
        }
      }
      if (a == 0) continue;
      const uint32_t count = uint32_t(step) * step;
      argb[size_t(y) * size + x] = (a / count) << 24 | (r / a) << 16 | (g / a) << 8 | (b / a);
    }
  }
  return argb;
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

bool WriteIconPng(const std::string& path, int size) {
  const std::vector<uint32_t> argb = IconArgb(size);
  return !argb.empty() && platform::WritePngWithAlpha(path, size, size, argb);
}

// An icon directory whose images are PNG files, as Windows reads them since Vista.
bool WriteIconIco(const std::string& path, const std::vector<int>& sizes) {
  std::vector<std::vector<uint8_t>> images;
  for (const int size : sizes) {
    const std::vector<uint32_t> argb = IconArgb(size);
    if (argb.empty()) return false;
    images.push_back(platform::EncodePngWithAlpha(size, size, argb));
  }
  std::vector<uint8_t> out;
  PutLittleEndian(out, 0, 2);  // reserved
  PutLittleEndian(out, 1, 2);  // an icon, not a cursor
  PutLittleEndian(out, static_cast<uint32_t>(images.size()), 2);
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const uint32_t side = sizes[i] >= 256 ? 0 : static_cast<uint32_t>(sizes[i]);  // 0 means 256
    PutLittleEndian(out, side, 1);
    PutLittleEndian(out, side, 1);
    PutLittleEndian(out, 0, 1);   // no palette
    PutLittleEndian(out, 0, 1);   // reserved
    PutLittleEndian(out, 1, 2);   // colour planes
    PutLittleEndian(out, 32, 2);  // bits per pixel
    PutLittleEndian(out, static_cast<uint32_t>(images[i].size()), 4);
    PutLittleEndian(out, offset, 4);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const std::vector<uint8_t>& image : images)
    out.insert(out.end(), image.begin(), image.end());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace gen
