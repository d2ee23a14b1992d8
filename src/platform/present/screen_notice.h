// Short lines the window lays over the picture for a while, such as "Screenshot saved: <path>"
// after F12 or "Music off" after M. They are drawn into the 32-bit copy being presented, never
// into the game's surfaces, so screenshots, captures and replays never show them. Each notice
// stays its two seconds: one of another topic that comes meanwhile goes under it, one of the
// same topic (the music switch flipped again) takes its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/font.h"

namespace platform {

class ScreenNotice {
 public:
  static constexpr uint32_t kShowMs = 2000;

  // A notice of the same `topic` (if any) takes the place of the one before it.
  void Show(std::string text, uint32_t now_ms, std::string topic = std::string(),
            uint32_t show_ms = kShowMs);
  bool Visible(uint32_t now_ms) const;
  // The newest visible notice's text, else "".
  std::string Text(uint32_t now_ms) const;
  // How long until the next visible notice goes.
  uint32_t MsLeft(uint32_t now_ms) const;
  // Whether the picture on screen must be presented again: a notice came, went or changed since
  // the last picture was drawn.
  bool Changed(uint32_t now_ms) const { return VisibleSerials(now_ms) != drawn_; }
  // Lays the visible notices over a picture of 0xFFRRGGBB pixels (pitch counted in pixels), in
  // the game's font, the oldest first: centred near the top, or over the town, where the top
  // shows the signs of the shops, in the middle of the bottom panel's empty left half. `argb`
  // null notes that the picture drawn had none.
  void DrawOver(uint32_t* argb, int32_t pitch, int32_t width, int32_t height, uint32_t now_ms,
                bool over_town = false);

 private:
  struct Line {
    std::string text;
    std::string topic;
    uint32_t shown_at_ms = 0;
    uint32_t show_ms = kShowMs;
    uint64_t serial = 0;
    TextMask mask;            // the text as last fitted
    int32_t mask_width = -1;  // the width it was fitted to, -1 when it must be fitted again
  };
  bool LineVisible(const Line& line, uint32_t now_ms) const {
    return now_ms - line.shown_at_ms < line.show_ms;
  }
  std::vector<uint64_t> VisibleSerials(uint32_t now_ms) const;

  std::vector<Line> lines_;
  uint64_t next_serial_ = 1;
  std::vector<uint64_t> drawn_;  // the notices in the last picture drawn
};

}  // namespace platform
