/*
 * Scales a 32-bit or colour-indexed picture through tables built once per size pair. BuildAxis
 * gives each destination column and row two source pixels and a 0..256 weight, and Prepare spreads
 * the column weights over channel lanes and decides whether one gather can serve both pixels of a
 * blend. Run walks the destination rows, skipping those whose source rows are unmarked when a
 * change mask is given, and takes each source row, scaled across, from a two-line cache. Prepare
 * must run before Scale or ScaleIndexed.
 */
#include "platform/present/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>

namespace platform {
namespace {

#if defined(__SSE2__)
// Four pixels: a * (256 - w) + b * w per channel, with w given per 16-bit channel lane for
// the low two pixels and the high two.
inline __m128i Blend4(__m128i pa, __m128i pb, __m128i w_lo, __m128i w_hi) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  // Each lane holds a * (256 - w) + b * w, at most 255 * 256 = 65280, so mullo's low 16 bits and
  // the logical shift are exact, and every lane is at most 255 before the saturating pack.
  const __m128i lo = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), _mm_sub_epi16(full, w_lo)),
                    _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), w_lo)),
      8);
  const __m128i hi = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), _mm_sub_epi16(full, w_hi)),
                    _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), w_hi)),
      8);
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}
#endif

// out[x] = BlendPixels(a[x], b[x], w[x]), with lanes[4 * x + c] = w[x] for each channel c.
void BlendRowByColumn(const uint32_t* a, const uint32_t* b, const uint16_t* lanes, int32_t count,
                      uint32_t* out) {
  int32_t x = 0;
#if defined(__SSE2__)
  for (; x + 4 <= count; x += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    // Four weights per pixel: the first 8 lanes cover pixels x and x + 1, the next 8 pixels x + 2
    // and x + 3, matching the low and high halves that Blend4 unpacks.
    const __m128i w_lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 4 * x));
    const __m128i w_hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 4 * x + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), Blend4(pa, pb, w_lo, w_hi));
  }
#endif
  for (; x < count; ++x) out[x] = BlendPixels(a[x], b[x], lanes[4 * x]);
}

// out[x] = BlendPixels(a[x], b[x], w): two rows with one weight.
void BlendRows(const uint32_t* a, const uint32_t* b, uint32_t w, int32_t count, uint32_t* out) {
  int32_t x = 0;
#if defined(__SSE2__)
  const __m128i lanes = _mm_set1_epi16(static_cast<int16_t>(w));
  for (; x + 4 <= count; x += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), Blend4(pa, pb, lanes, lanes));
  }
#endif
  for (; x < count; ++x) out[x] = BlendPixels(a[x], b[x], w);
}

}  // namespace

void SharpScaler::BuildAxis(int32_t src_size, int32_t dst_size, Axis& axis) {
  axis.first.resize(dst_size);
  axis.second.resize(dst_size);
  axis.weight.resize(dst_size);
  // The nearest-neighbour multiple is dst_size / src_size rounded up, and at least 1, so the
  // upscaled size is never below dst_size; 800 to 1920 gives factor 3 and 2400.
  const int32_t factor =
      (dst_size + src_size - 1) / src_size > 0 ? (dst_size + src_size - 1) / src_size : 1;
  const int32_t upscaled = src_size * factor;
  for (int32_t i = 0; i < dst_size; ++i) {
    // The centre of destination pixel i in the upscaled picture, between two of its pixels.
    const double centre = (i + 0.5) * upscaled / dst_size - 0.5;
    // For 800 to 1920, destination pixel 2 has centre 2.5 * 2400 / 1920 - 0.5 = 2.625, so left is
    // 2 and the fraction is 0.625: upscaled pixels 2 and 3 are blended.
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
    // At factor 3, upscaled pixels 2 and 3 come from source pixels 0 and 1, a seam, so the weight
    // is lround(0.625 * 256) = 160. Pixel 0 has centre 0.125, and both its pixels come from source
    // 0, so its weight is 0 and it stays sharp.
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
  column_lanes_.resize(static_cast<size_t>(dst_width) * 4);
  for (int32_t x = 0; x < dst_width; ++x) {
    std::fill_n(column_lanes_.begin() + 4 * x, 4, columns_.weight[x]);
  }
  next_is_second_ = true;
  // For 800 to 1920, column 2 blends source 0 with source 1, and column 3 starts at source 1, so
  // the shared gather works. Any weighted column whose second pixel is not the next column's
  // first, or a weighted last column, turns this off, and b then gets its own gather.
  for (int32_t x = 0; x < dst_width; ++x) {
    if (columns_.weight[x] != 0 &&
        (x + 1 >= dst_width || columns_.second[x] != columns_.first[x + 1])) {
      next_is_second_ = false;
    }
  }
  // One longer than a row, for the value ScaleRow writes after the last pixel, which b = a + 1
  // reads.
  gather_a_.resize(static_cast<size_t>(dst_width) + 1);
  gather_b_.resize(next_is_second_ ? 0 : dst_width);
  for (Line& line : lines_) {
    line.pixels.resize(dst_width);
    line.row = -1;
  }
}

void SharpScaler::ScaleRow(const Source& source, int32_t row, uint32_t* out) {
  // Gather the two source pixels of every destination pixel, then blend them in one pass. When
  // each blended pixel's second source pixel is the next destination pixel's first, as whenever
  // the picture grows, one gather serves both.
  const int32_t count = dst_width_;
  if (count <= 0) return;
  const int32_t* first = columns_.first.data();
  const int32_t* second = columns_.second.data();
  uint32_t* a = gather_a_.data();
  // With next_is_second_, b[x] is a[x + 1], which holds source pixel first[x + 1]. That equals
  // second[x] wherever the weight is not 0, and unweighted columns take nothing from b.
  uint32_t* b = next_is_second_ ? a + 1 : gather_b_.data();
  if (source.indexed) {
    const uint8_t* in = source.indexed + static_cast<intptr_t>(row) * source.pitch;
    const uint32_t* colours = source.colours;
    for (int32_t x = 0; x < count; ++x) a[x] = colours[in[first[x]]];
    if (!next_is_second_) {
      for (int32_t x = 0; x < count; ++x) b[x] = colours[in[second[x]]];
    }
  } else {
    const uint32_t* in = source.argb + static_cast<intptr_t>(row) * source.pitch;
    for (int32_t x = 0; x < count; ++x) a[x] = in[first[x]];
    if (!next_is_second_) {
      for (int32_t x = 0; x < count; ++x) b[x] = in[second[x]];
    }
  }
  a[count] = a[count - 1];  // the last pixel's neighbour, with weight 0
  BlendRowByColumn(a, b, column_lanes_.data(), count, out);
}

// Each source row is scaled across once: the two most recent stay in hand, since neighbouring
// destination rows blend the same pair.
const uint32_t* SharpScaler::ScaledRow(const Source& source, int32_t row) {
  for (Line& line : lines_) {
    if (line.row == row) return line.pixels.data();
  }
  Line& oldest = lines_[0].age < lines_[1].age ? lines_[0] : lines_[1];
  oldest.row = row;
  oldest.age = ++age_;
  ScaleRow(source, row, oldest.pixels.data());
  return oldest.pixels.data();
}

void SharpScaler::Run(const Source& source, const uint8_t* changed, uint32_t* dst,
                      int32_t dst_pitch, std::vector<RowBand>* drawn) {
  for (Line& line : lines_) line.row = -1;  // a new picture
  for (int32_t y = 0; y < dst_height_; ++y) {
    const int32_t upper_row = rows_.first[y];
    const int32_t lower_row = rows_.second[y];
    const uint32_t w = rows_.weight[y];
    // Skipped when neither source row feeding it changed; with weight 0 only the upper row counts.
    // A skipped destination row keeps what was drawn there before.
    if (changed && !changed[upper_row] && (w == 0 || !changed[lower_row])) continue;
    if (drawn) AddRowToBands(*drawn, y);
    uint32_t* out = dst + static_cast<intptr_t>(y) * dst_pitch;
    const uint32_t* upper = ScaledRow(source, upper_row);
    if (w == 0) {
      std::memcpy(out, upper, static_cast<size_t>(dst_width_) * 4);
      continue;
    }
    const uint32_t* lower = ScaledRow(source, lower_row);
    // Fetching lower replaced the other line, not this one, so this call is a lookup and returns
    // the same pixels without scaling them again.
    upper = ScaledRow(source, upper_row);  // still in hand: only two rows are used
    BlendRows(upper, lower, w, dst_width_, out);
  }
}

void SharpScaler::Scale(const uint32_t* src, int32_t src_pitch, uint32_t* dst, int32_t dst_pitch,
                        const uint8_t* changed, std::vector<RowBand>* drawn) {
  // Prepare must have been called with this picture's and the destination's sizes; dst_pitch
  // counts 32-bit pixels.
  Run(Source{src, nullptr, nullptr, src_pitch}, changed, dst, dst_pitch, drawn);
}

void SharpScaler::ScaleIndexed(const uint8_t* src, int32_t src_pitch, const uint32_t* colours,
                               uint32_t* dst, int32_t dst_pitch, const uint8_t* changed,
                               std::vector<RowBand>* drawn) {
  Run(Source{nullptr, src, colours, src_pitch}, changed, dst, dst_pitch, drawn);
}

}  // namespace platform
