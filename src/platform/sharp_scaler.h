// Scales a 32-bit picture to any size the way the window's GPU path does: nearest neighbour up to
// the next whole multiple, then smoothly down, so that only the seams between source pixels are
// blended and every pixel stays crisp and even. Used where the only GPU is a software one.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class SharpScaler {
 public:
  // Builds the per-column and per-row tables; cheap to call again with the same sizes.
  void Prepare(int32_t src_width, int32_t src_height, int32_t dst_width, int32_t dst_height);
  void Scale(const uint32_t* src, int32_t src_pitch, uint32_t* dst, int32_t dst_pitch);

 private:
  struct Axis {
    std::vector<int32_t> first;    // source index of each destination pixel
    std::vector<int32_t> second;   // the source pixel it blends with
    std::vector<uint16_t> weight;  // 0..256: how much of the next source pixel blends in
  };
  static void BuildAxis(int32_t src_size, int32_t dst_size, Axis& axis);
  void ScaleRow(const uint32_t* row, uint32_t* out);

  int32_t src_width_ = 0;
  int32_t src_height_ = 0;
  int32_t dst_width_ = 0;
  int32_t dst_height_ = 0;
  Axis columns_;
  Axis rows_;
  struct Line {
    int32_t row = -1;
    uint64_t age = 0;
    std::vector<uint32_t> pixels;
  };
  const uint32_t* ScaledRow(const uint32_t* src, int32_t src_pitch, int32_t row);
  Line lines_[2];
  std::vector<uint32_t> gather_a_;
  std::vector<uint32_t> gather_b_;
  std::vector<uint16_t> row_weight_;
  uint64_t age_ = 0;
};

// a * (256 - w) + b * w, per 8-bit channel, opaque.
inline uint32_t BlendPixels(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t red_blue = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const uint32_t green = (((a & 0x00FF00u) * v + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return 0xFF000000u | red_blue | green;
}

}  // namespace platform
