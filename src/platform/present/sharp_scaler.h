// Scales a picture to any size the way the window's GPU path does: nearest neighbour up to the
// next whole multiple, then smoothly down, so that only the seams between source pixels are
// blended and every pixel stays crisp and even. Used where the only GPU is a software one.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Destination rows [first, last) that were drawn.
struct RowBand {
  int32_t first = 0;
  int32_t last = 0;
};

// Adds row y to the bands, joining it to the last band when that ends just above it.
inline void AddRowToBands(std::vector<RowBand>& bands, int32_t y) {
  if (!bands.empty() && bands.back().last == y) {
    bands.back().last = y + 1;
  } else {
    bands.push_back(RowBand{y, y + 1});
  }
}

class SharpScaler {
 public:
  // Builds the per-column and per-row tables; cheap to call again with the same sizes.
  void Prepare(int32_t src_width, int32_t src_height, int32_t dst_width, int32_t dst_height);
  // A picture of 32-bit pixels, or of 8-bit colour indices looked up in `colours` (256 entries)
  // as it is scaled. With `changed` (one byte a source row), only the destination rows made from
  // a marked source row are drawn, and the others keep what the last picture put there; the rows
  // drawn are added to `drawn`, neighbouring ones in one band.
  void Scale(const uint32_t* src, int32_t src_pitch, uint32_t* dst, int32_t dst_pitch,
             const uint8_t* changed = nullptr, std::vector<RowBand>* drawn = nullptr);
  void ScaleIndexed(const uint8_t* src, int32_t src_pitch, const uint32_t* colours, uint32_t* dst,
                    int32_t dst_pitch, const uint8_t* changed = nullptr,
                    std::vector<RowBand>* drawn = nullptr);

 private:
  struct Axis {
    std::vector<int32_t> first;    // source index of each destination pixel
    std::vector<int32_t> second;   // the source pixel it blends with
    std::vector<uint16_t> weight;  // 0..256: how much of the next source pixel blends in
  };
  // Where the source rows come from: 32-bit pixels, or 8-bit ones and their colours.
  struct Source {
    const uint32_t* argb = nullptr;
    const uint8_t* indexed = nullptr;
    const uint32_t* colours = nullptr;
    int32_t pitch = 0;
  };
  static void BuildAxis(int32_t src_size, int32_t dst_size, Axis& axis);
  void Run(const Source& source, const uint8_t* changed, uint32_t* dst, int32_t dst_pitch,
           std::vector<RowBand>* drawn);
  void ScaleRow(const Source& source, int32_t row, uint32_t* out);
  const uint32_t* ScaledRow(const Source& source, int32_t row);

  int32_t src_width_ = 0;
  int32_t src_height_ = 0;
  int32_t dst_width_ = 0;
  int32_t dst_height_ = 0;
  Axis columns_;
  Axis rows_;
  std::vector<uint16_t> column_lanes_;  // each column's weight once for each of its 4 channels
  struct Line {
    int32_t row = -1;
    uint64_t age = 0;
    std::vector<uint32_t> pixels;
  };
  Line lines_[2];
  bool next_is_second_ = false;     // each blended column blends with the next column's pixel
  std::vector<uint32_t> gather_a_;  // one longer than a row
  std::vector<uint32_t> gather_b_;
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
