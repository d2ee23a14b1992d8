#include "platform/sharp_scaler.h"

#include <cmath>
#include <cstring>

namespace platform {

void SharpScaler::BuildAxis(int32_t src_size, int32_t dst_size, Axis& axis) {
  axis.first.resize(dst_size);
  axis.second.resize(dst_size);
  axis.weight.resize(dst_size);
  const int32_t factor =
      (dst_size + src_size - 1) / src_size > 0 ? (dst_size + src_size - 1) / src_size : 1;
  const int32_t upscaled = src_size * factor;
  for (int32_t i = 0; i < dst_size; ++i) {
    // The centre of destination pixel i in the upscaled picture, between two of its pixels.
    const double centre = (i + 0.5) * upscaled / dst_size - 0.5;
    int32_t left = static_cast<int32_t>(std::floor(centre));
    double fraction = centre - left;
    if (left < 0) {
      left = 0;
      fraction = 0;
    }
    if (left >= upscaled - 1) {
      left = upscaled - 1;
      fraction = 0;
    }
    const int32_t source = left / factor;
    const int32_t next = (left + 1) / factor;
    axis.first[i] = source;
    axis.second[i] = next < src_size ? next : source;
    axis.weight[i] = (next == source || next >= src_size)
                         ? 0
                         : static_cast<uint16_t>(std::lround(fraction * 256));
  }
}

void SharpScaler::Prepare(int32_t src_width, int32_t src_height, int32_t dst_width,
                          int32_t dst_height) {
  if (src_width == src_width_ && src_height == src_height_ && dst_width == dst_width_ &&
      dst_height == dst_height_) {
    return;
  }
  src_width_ = src_width;
  src_height_ = src_height;
  dst_width_ = dst_width;
  dst_height_ = dst_height;
  BuildAxis(src_width, dst_width, columns_);
  BuildAxis(src_height, dst_height, rows_);
  for (Line& line : lines_) {
    line.pixels.resize(dst_width);
    line.row = -1;
  }
}

void SharpScaler::ScaleRow(const uint32_t* row, uint32_t* out) const {
  // Branch-free: a weight of 0 blends in nothing, and the table never points past the row.
  const int32_t* first = columns_.first.data();
  const int32_t* second = columns_.second.data();
  const uint16_t* weight = columns_.weight.data();
  for (int32_t x = 0; x < dst_width_; ++x) {
    out[x] = BlendPixels(row[first[x]], row[second[x]], weight[x]);
  }
}

// Each source row is scaled across once: the two most recent stay in hand, since neighbouring
// destination rows blend the same pair.
const uint32_t* SharpScaler::ScaledRow(const uint32_t* src, int32_t src_pitch, int32_t row) {
  for (Line& line : lines_) {
    if (line.row == row) return line.pixels.data();
  }
  Line& oldest = lines_[0].age < lines_[1].age ? lines_[0] : lines_[1];
  oldest.row = row;
  oldest.age = ++age_;
  ScaleRow(src + static_cast<intptr_t>(row) * src_pitch, oldest.pixels.data());
  return oldest.pixels.data();
}

void SharpScaler::Scale(const uint32_t* src, int32_t src_pitch, uint32_t* dst, int32_t dst_pitch) {
  for (Line& line : lines_) line.row = -1;  // a new picture
  for (int32_t y = 0; y < dst_height_; ++y) {
    const int32_t source_row = rows_.first[y];
    const uint32_t w = rows_.weight[y];
    uint32_t* out = dst + static_cast<intptr_t>(y) * dst_pitch;
    const uint32_t* upper = ScaledRow(src, src_pitch, source_row);
    if (w == 0) {
      std::memcpy(out, upper, static_cast<size_t>(dst_width_) * 4);
      continue;
    }
    const uint32_t* lower = ScaledRow(src, src_pitch, source_row + 1);
    upper = ScaledRow(src, src_pitch, source_row);  // still in hand: only two rows are used
    for (int32_t x = 0; x < dst_width_; ++x) out[x] = BlendPixels(upper[x], lower[x], w);
  }
}

}  // namespace platform
