// The stretching blit behind every sprite draw: nearest pixel, optional colour key, clipped to the
// destination's clip list. The town background alone covers most of the screen every frame, so
// the inner loops carry no divisions and each source row is expanded once however often it
// repeats on the destination.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/composition.h"
#include "engine/display.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Reused between calls: one blit at a time on the game's one thread.
std::vector<int32_t> column_map;
// These scratch buffers are sized to each visible span. column_map holds the source column for
// each destination column, and expanded_row holds one stretched source row.
std::vector<uint8_t> expanded_row;

// Writes `count` bytes of `line` to `out`, skipping bytes equal to `key`.
void CopyKeyed(uint8_t* __restrict out, const uint8_t* __restrict line, int32_t count,
               uint8_t key) {
  int32_t i = 0;
#if defined(__SSE2__)
  // With SSE2, 16 bytes are done per step. Where a source byte equals the key, the mask keeps the
  // destination byte; elsewhere the source byte is taken. The scalar loop finishes the last count
  // % 16 bytes, or all of them without SSE2.
  const __m128i keys = _mm_set1_epi8(static_cast<char>(key));
  for (; i + 16 <= count; i += 16) {
    __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i));
    __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    __m128i see_through = _mm_cmpeq_epi8(source, keys);
    __m128i merged =
        _mm_or_si128(_mm_and_si128(see_through, target), _mm_andnot_si128(see_through, source));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), merged);
  }
#endif
  for (; i < count; ++i) {
    uint8_t value = line[i];
    if (value != key) out[i] = value;
  }
}

// Steps a destination offset through the source as offset * source_span / dest_span, without
// dividing per step.
struct SpanStepper {
  // whole is the source offset reached so far, and rest is the remainder of the division, counted
  // out of dest_span. dest must be positive.
  int64_t whole;
  int64_t rest;
  int64_t step_whole;
  int64_t step_rest;
  int64_t dest_span;

  SpanStepper(int64_t offset, int64_t source_span, int64_t dest) {
    dest_span = dest;
    whole = offset * source_span / dest;
    rest = offset * source_span % dest;
    step_whole = source_span / dest;
    step_rest = source_span % dest;
  }
  void Next() {
    whole += step_whole;
    rest += step_rest;
    // Example: offset 3, source span 10 and dest 4 start at whole 7, rest 2, with steps of 2 and
    // 2. One Next gives rest 4, which carries into whole 10 and rest 0, the same as 4 * 10 / 4.
    if (rest >= dest_span) {
      rest -= dest_span;
      ++whole;
    }
  }
};

struct BlitJob {
  Surface* dst;
  const Surface* src;
  Rect dst_rect;
  Rect src_rect;
  int64_t dst_w, dst_h, src_w, src_h;
  bool use_key;
  uint8_t key;
};

void BlitVisible(const BlitJob& job, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const int32_t count = x1 - x0;
  const bool straight = job.src_w == job.dst_w;  // no horizontal stretch: rows copy as they are
  if (!straight) {
    // The map is rebuilt for each clip rectangle, because x0 changes with the clip.
    column_map.resize(static_cast<size_t>(count));
    SpanStepper columns(x0 - static_cast<int64_t>(job.dst_rect.left), job.src_w, job.dst_w);
    for (int32_t i = 0; i < count; ++i) {
      column_map[static_cast<size_t>(i)] = job.src_rect.left + static_cast<int32_t>(columns.whole);
      columns.Next();
    }
    expanded_row.resize(static_cast<size_t>(count));
  }
  const int32_t first_column =
      job.src_rect.left + static_cast<int32_t>(x0 - static_cast<int64_t>(job.dst_rect.left));

  SpanStepper rows(y0 - static_cast<int64_t>(job.dst_rect.top), job.src_h, job.dst_h);
  // -1 matches no row, so the first destination row is always expanded. Later rows that land on
  // the same source row, as in a vertical stretch, reuse expanded_row.
  int64_t expanded_from = -1;
  const uint8_t* source_pixels = job.src->pixels.data();
  uint8_t* dest_pixels = job.dst->pixels.data();
  for (int32_t y = y0; y < y1; ++y, rows.Next()) {
    // rows.whole stays below src_h because the destination offset stays below dst_h, so source_row
    // remains inside src_rect.
    const int64_t source_row = job.src_rect.top + rows.whole;
    const uint8_t* source_line = source_pixels + source_row * job.src->pitch;
    const uint8_t* line;
    if (straight) {
      line = source_line + first_column;
    } else {
      if (source_row != expanded_from) {
        const int32_t* map = column_map.data();
        uint8_t* out = expanded_row.data();
        for (int32_t i = 0; i < count; ++i) out[i] = source_line[map[i]];
        expanded_from = source_row;
      }
      line = expanded_row.data();
    }
    uint8_t* out = dest_pixels + static_cast<int64_t>(y) * job.dst->pitch + x0;
    if (job.use_key) {
      CopyKeyed(out, line, count, job.key);
    } else {
      std::memcpy(out, line, static_cast<size_t>(count));
    }
  }
}

}  // namespace

int32_t BlitSurface(Surface* dst, const Rect& dst_rect, const Surface& src, const Rect& src_rect,
                    bool keyed) {
  if (!dst) return 0;
  BlitJob job{};
  job.dst = dst;
  job.src = &src;
  job.dst_rect = dst_rect;
  job.src_rect = src_rect;
  job.src_w = static_cast<int64_t>(src_rect.right) - src_rect.left;
  job.src_h = static_cast<int64_t>(src_rect.bottom) - src_rect.top;
  job.dst_w = static_cast<int64_t>(dst_rect.right) - dst_rect.left;
  job.dst_h = static_cast<int64_t>(dst_rect.bottom) - dst_rect.top;
  // Empty or inverted rectangles are refused with 0. The source rectangle must lie inside the
  // source, while the destination rectangle may overhang and is clipped below.
  if (job.src_w <= 0 || job.src_h <= 0 || job.dst_w <= 0 || job.dst_h <= 0) return 0;
  if (src_rect.left < 0 || src_rect.top < 0 || src_rect.right > src.width ||
      src_rect.bottom > src.height) {
    return 0;
  }
  // A key above 0xFF can match no 8-bit pixel, so it turns keying off.
  job.use_key = keyed && src.has_color_key && src.color_key <= 0xFF;
  job.key = static_cast<uint8_t>(src.color_key);
  // Deferral is tried only after validation, so every written-down blit is a valid one. A deferred
  // blit draws nothing now.
  if (DeferBlit(dst, dst_rect, src, src_rect, keyed)) return 1;
  // Pending draws that read src or write dst are made first, and dst's version moves on. This blit
  // therefore sees, and leaves behind, the same state as drawing at once.
  BeforeSurfaceUse(&src);
  BeforeSurfaceWrite(dst);

  const Rect whole{0, 0, dst->width, dst->height};
  const Rect* clips = &whole;
  size_t clip_count = 1;
  // A clipper with no rectangles falls back to the whole surface.
  if (dst->clipper && !dst->clipper->rects.empty()) {
    clips = dst->clipper->rects.data();
    clip_count = dst->clipper->rects.size();
  }
  for (size_t c = 0; c < clip_count; ++c) {
    const Rect& clip = clips[c];
    // Each clip rectangle is intersected with the destination rectangle and with the surface
    // bounds, so every write stays inside the pixel buffer.
    int32_t x0 = std::max({dst_rect.left, clip.left, 0});
    int32_t y0 = std::max({dst_rect.top, clip.top, 0});
    int32_t x1 = std::min({dst_rect.right, clip.right, dst->width});
    int32_t y1 = std::min({dst_rect.bottom, clip.bottom, dst->height});
    if (x0 < x1 && y0 < y1) BlitVisible(job, x0, y0, x1, y1);
  }
  // The call returns 1 even when every clip left nothing visible.
  if (dst == primary_surface) NoteDisplayChanged();
  return 1;
}
