/*
 * Scales a picture from tables: BuildAxis maps each destination column and row to one or two
 * source pixels and a 0..256 weight, and Prepare rebuilds those tables only when a size changes.
 * Scale then walks the destination rows. Each source row it needs is scaled across once by
 * ScaledRow into one of two cached lines, and each destination row is a copy of one line or a
 * blend of two. Prepare must run before Scale, and both pitches count pixels, not bytes.
 */
#include "platform/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>

namespace platform {
namespace {

// out[x] = BlendPixels(a[x], b[x], w[x]) for a row; four pixels at a time where SSE2 is there.
void BlendRow(const uint32_t* a, const uint32_t* b, const uint16_t* w, int32_t count,
              uint32_t* out) {
  int32_t x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // Each pass widens four pixels' bytes to 16 bits, two pixels per register, with each pixel's
  // weight copied into its four lanes. a*(256-w)+b*w is at most 255*256 = 65280, so the 16-bit
  // sums never wrap, and the shift by 8 leaves 0..255 for the saturating pack.
  for (; x + 4 <= count; x += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    const __m128i w_lo =
        _mm_set_epi16(w[x + 1], w[x + 1], w[x + 1], w[x + 1], w[x], w[x], w[x], w[x]);
    const __m128i w_hi = _mm_set_epi16(w[x + 3], w[x + 3], w[x + 3], w[x + 3], w[x + 2], w[x + 2],
                                       w[x + 2], w[x + 2]);
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), _mm_sub_epi16(full, w_lo)),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), w_lo)),
        8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), _mm_sub_epi16(full, w_hi)),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), w_hi)),
        8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
  }
#endif
  // The last count % 4 pixels, or all of them without SSE2, use BlendPixels, which does the same
  // per-channel arithmetic.
  for (; x < count; ++x) out[x] = BlendPixels(a[x], b[x], w[x]);
}

}  // namespace

void SharpScaler::BuildAxis(int32_t src_size, int32_t dst_size, Axis& axis) {
  axis.first.resize(dst_size);
  axis.second.resize(dst_size);
  axis.weight.resize(dst_size);
  // The factor is the whole-number upscale, ceil(dst/src), and it is 1 when shrinking. For
  // example, 320 to 1000 gives 4, so upscaled is 1280.
  const int32_t factor =
      (dst_size + src_size - 1) / src_size > 0 ? (dst_size + src_size - 1) / src_size : 1;
  const int32_t upscaled = src_size * factor;
  for (int32_t i = 0; i < dst_size; ++i) {
    // The centre of destination pixel i in the upscaled picture, between two of its pixels.
    const double centre = (i + 0.5) * upscaled / dst_size - 0.5;
    int32_t left = static_cast<int32_t>(std::floor(centre));
    double fraction = centre - left;
    // A centre beyond either end of the upscaled picture takes the end pixel, unblended.
    if (left < 0) {
      left = 0;
      fraction = 0;
    }
    if (left >= upscaled - 1) {
      left = upscaled - 1;
      fraction = 0;
    }
    // Dividing by factor maps upscaled pixels back to source ones. Inside a block of equal pixels,
    // source and next match and the weight is 0, so only seams blend. For 320 to 1000, i = 2 gives
    // centre 2.7, left 2 and both 0, so the weight is 0; i = 3 gives centre 3.98, left 3 and next
    // 1, so the weight is round(0.98*256) = 251.
    const int32_t source = left / factor;
    const int32_t next = (left + 1) / factor;
    axis.first[i] = source;
    axis.second[i] = next < src_size ? next : source;
    // At the last pixel, next reaches src_size, so the pixel pairs with itself with weight 0.
    axis.weight[i] = (next == source || next >= src_size)
                         ? 0
                         : static_cast<uint16_t>(std::lround(fraction * 256));
  }
}

void SharpScaler::Prepare(int32_t src_width, int32_t src_height, int32_t dst_width,
                          int32_t dst_height) {
  // With the same sizes, the tables and the cached lines stay as they are.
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
  gather_a_.resize(dst_width);
  gather_b_.resize(dst_width);
  row_weight_.resize(dst_width);
  // The cached lines were scaled at the old width, so both are marked empty.
  for (Line& line : lines_) {
    line.pixels.resize(dst_width);
    line.row = -1;
  }
}

void SharpScaler::ScaleRow(const uint32_t* row, uint32_t* out) {
  // Gather the two source pixels of every destination pixel, then blend them in one pass.
  for (int32_t x = 0; x < dst_width_; ++x) {
    gather_a_[x] = row[columns_.first[x]];
    gather_b_[x] = row[columns_.second[x]];
  }
  BlendRow(gather_a_.data(), gather_b_.data(), columns_.weight.data(), dst_width_, out);
}

// Each source row is scaled across once: the two most recent stay in hand, since neighbouring
// destination rows blend the same pair.
const uint32_t* SharpScaler::ScaledRow(const uint32_t* src, int32_t src_pitch, int32_t row) {
  for (Line& line : lines_) {
    if (line.row == row) return line.pixels.data();
  }
  // A hit leaves age unchanged, so the line replaced is the one scaled earlier. A returned pointer
  // stays valid only until its line is reused.
  Line& oldest = lines_[0].age < lines_[1].age ? lines_[0] : lines_[1];
  oldest.row = row;
  oldest.age = ++age_;
  // src_pitch counts pixels, and the product is widened to intptr_t before it moves the pointer.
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
    // A weight of 0 means the row lies inside one source row's block, so that scaled line is
    // copied at 4 bytes a pixel.
    if (w == 0) {
      std::memcpy(out, upper, static_cast<size_t>(dst_width_) * 4);
      continue;
    }
    // A nonzero weight arises only where BuildAxis paired the row with source_row + 1, which it
    // keeps below src_height.
    const uint32_t* lower = ScaledRow(src, src_pitch, source_row + 1);
    upper = ScaledRow(src, src_pitch, source_row);  // still in hand: only two rows are used
    // BlendRow takes a weight per pixel, and a row's weight is the same across it.
    std::fill(row_weight_.begin(), row_weight_.end(), static_cast<uint16_t>(w));
    BlendRow(upper, lower, row_weight_.data(), dst_width_, out);
  }
}

}  // namespace platform
