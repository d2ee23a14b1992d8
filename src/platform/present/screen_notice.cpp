#include "platform/present/screen_notice.h"

#include <utility>

#include "platform/present/overlay_painter.h"

namespace platform {
namespace {

constexpr int32_t kTop = 8;
constexpr int32_t kPadding = 6;
constexpr int32_t kMargin = 10;  // kept clear at the picture's sides
constexpr uint32_t kText = 0xFFFFFFFF;
constexpr uint32_t kRim = 0xFF820082;  // the game's purple

// The text as it fits `max_width`: a path too long loses its start to "...".
bool FittedMask(const std::string& text, int32_t max_width, TextMask& mask) {
  if (!RenderText(text, mask)) return false;
  const size_t colon = text.find(": ");
  const size_t keep = colon == std::string::npos ? 0 : colon + 2;
  for (size_t cut = keep + 1; mask.width > max_width && cut < text.size(); ++cut) {
    if (!RenderText(text.substr(0, keep) + "..." + text.substr(cut), mask)) return false;
  }
  return mask.width <= max_width;
}

}  // namespace

void ScreenNotice::Show(std::string text, uint32_t now_ms, uint32_t show_ms) {
  text_ = std::move(text);
  show_ms_ = show_ms;
  mask_width_ = -1;
  shown_at_ms_ = now_ms;
  shown_ = true;
}

bool ScreenNotice::Visible(uint32_t now_ms) const {
  return shown_ && now_ms - shown_at_ms_ < show_ms_;
}

void ScreenNotice::DrawOver(uint32_t* argb, int32_t pitch, int32_t width, int32_t height,
                            uint32_t now_ms) {
  // The picture drawn now is the one with the notice or without: either way it is settled,
  // even when the notice cannot be written (no font).
  drawn_ = Visible(now_ms);
  if (!drawn_) return;
  const int32_t max_width = width - 2 * (kMargin + kPadding) - 1;
  if (mask_width_ != max_width) {
    if (!FittedMask(text_, max_width, mask_)) mask_ = TextMask();
    mask_width_ = max_width;
  }
  const TextMask& mask = mask_;
  if (mask.width == 0) return;
  const int32_t box_w = mask.width + 1 + 2 * kPadding;
  const int32_t box_h = mask.height + 1 + 2 * kPadding;
  const int32_t left = (width - box_w) / 2;
  if (kTop + box_h > height) return;
  const Canvas c{argb, pitch, width, height, false};
  DimArea(c, left, kTop, box_w, box_h);
  Rim(c, left, kTop, box_w, box_h, 1, kRim);
  ShadowedText(c, mask, left + kPadding, kTop + kPadding, kText);
}

}  // namespace platform
