/*
 * Keeps a list of timed notices and stacks the visible ones as dimmed, purple-framed boxes over a
 * presented picture. Show drops expired lines, and lines of the same topic, before adding one with
 * a fresh serial. The queries judge visibility at the time they are given. DrawOver records the
 * serials it drew, so Changed can tell when the picture must be presented again. It fits each
 * line's text to the available width only when that width changes.
 */
#include "platform/present/screen_notice.h"

#include <algorithm>
#include <utility>

#include "platform/present/overlay_painter.h"

namespace platform {
namespace {

constexpr int32_t kTop = 8;
// The town's bottom panel: its left half, up to the divider, is empty.
constexpr int32_t kPanelTop = 490;
constexpr int32_t kPanelLeftWidth = 400;
constexpr int32_t kPadding = 6;
constexpr int32_t kMargin = 10;  // kept clear at the picture's sides
constexpr int32_t kGap = 4;      // between two notices
constexpr uint32_t kText = 0xFFFFFFFF;
constexpr uint32_t kRim = 0xFF820082;  // the game's purple

// The text as it fits `max_width`: a path too long loses its start to "...".
bool FittedMask(const std::string& text, int32_t max_width, TextMask& mask) {
  if (!RenderText(text, mask)) return false;
  const size_t colon = text.find(": ");
  // Everything up to and including ": " is kept, so "Screenshot saved: " stays and only the path
  // is shortened. With no ": ", shortening starts at the text's start.
  const size_t keep = colon == std::string::npos ? 0 : colon + 2;
  // Each pass drops one more character after the kept part and tries the kept part, then "...",
  // then the rest. It returns false when even the shortest try is too wide.
  for (size_t cut = keep + 1; mask.width > max_width && cut < text.size(); ++cut) {
    if (!RenderText(text.substr(0, keep) + "..." + text.substr(cut), mask)) return false;
  }
  return mask.width <= max_width;
}

}  // namespace

void ScreenNotice::Show(std::string text, uint32_t now_ms, std::string topic, uint32_t show_ms) {
  lines_.erase(std::remove_if(lines_.begin(), lines_.end(),
                              [&](const Line& line) {
                                // Expired lines are pruned here, so the list holds only what is
                                // still visible.
                                return !LineVisible(line, now_ms) ||
                                       (!topic.empty() && line.topic == topic);
                              }),
               lines_.end());
  Line line;
  line.text = std::move(text);
  line.topic = std::move(topic);
  line.shown_at_ms = now_ms;
  line.show_ms = show_ms;
  // Each notice gets a new serial, so a replacement with the same text still counts as a change.
  line.serial = next_serial_++;
  lines_.push_back(std::move(line));
}

bool ScreenNotice::Visible(uint32_t now_ms) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& line) { return LineVisible(line, now_ms); });
}

uint32_t ScreenNotice::MsLeft(uint32_t now_ms) const {
  uint32_t left = UINT32_MAX;
  for (const Line& line : lines_) {
    if (LineVisible(line, now_ms))
      left = std::min(left, line.show_ms - (now_ms - line.shown_at_ms));
  }
  return left;
}

std::string ScreenNotice::Text(uint32_t now_ms) const {
  // Lines are appended in order, so the newest visible one is found from the back.
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    if (LineVisible(*line, now_ms)) return line->text;
  }
  return std::string();
}

std::vector<uint64_t> ScreenNotice::VisibleSerials(uint32_t now_ms) const {
  std::vector<uint64_t> serials;
  for (const Line& line : lines_) {
    if (LineVisible(line, now_ms)) serials.push_back(line.serial);
  }
  return serials;
}

void ScreenNotice::DrawOver(uint32_t* argb, int32_t pitch, int32_t width, int32_t height,
                            uint32_t now_ms, bool over_town) {
  // The picture drawn now is the one with these notices or without: either way it is settled,
  // even when a notice cannot be written (no font).
  drawn_ = VisibleSerials(now_ms);
  // A picture without notices records none, so Changed stays true while any notice is visible.
  if (!argb) drawn_.clear();
  if (!argb || drawn_.empty()) return;
  const Canvas c{argb, pitch, width, height, false};
  // A picture too small for the panel gets the notices at the top instead.
  over_town = over_town && width >= kPanelLeftWidth && height >= kPanelTop + 40;
  const int32_t room = over_town ? kPanelLeftWidth : width;
  // Over the town: 400 - 2 * (10 + 6) - 1 = 367 at most for the text, so the widest box, 367 + 1 +
  // 12 = 380, leaves 10 on each side.
  const int32_t max_width = room - 2 * (kMargin + kPadding) - 1;
  // Starts at -kGap, so gaps are counted only between boxes.
  int32_t stack_h = -kGap;
  for (Line& line : lines_) {
    if (!LineVisible(line, now_ms)) continue;
    // A failed fit leaves an empty mask, which is skipped when the boxes are stacked and drawn.
    if (line.mask_width != max_width) {
      if (!FittedMask(line.text, max_width, line.mask)) line.mask = TextMask();
      line.mask_width = max_width;
    }
    if (line.mask.width > 0) stack_h += line.mask.height + 1 + 2 * kPadding + kGap;
  }
  int32_t top = kTop;
  // Centres the stack below the panel's top; e.g. one 30-pixel box in a 600-high picture starts at
  // 490 + (110 - 30) / 2 = 530.
  if (over_town) top = kPanelTop + std::max(0, (height - kPanelTop - stack_h) / 2);
  for (const Line& line : lines_) {
    if (!LineVisible(line, now_ms)) continue;
    const TextMask& mask = line.mask;
    if (mask.width == 0) continue;
    const int32_t box_w = mask.width + 1 + 2 * kPadding;
    const int32_t box_h = mask.height + 1 + 2 * kPadding;
    const int32_t left = (room - box_w) / 2;
    // Drawing stops at the first box that would pass the bottom, and the newer boxes after it are
    // not drawn.
    if (top + box_h > height) return;
    DimArea(c, left, top, box_w, box_h);
    Rim(c, left, top, box_w, box_h, 1, kRim);
    ShadowedText(c, mask, left + kPadding, top + kPadding, kText);
    top += box_h + kGap;
  }
}

}  // namespace platform
