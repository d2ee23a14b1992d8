// A short line the window lays over the picture for a while, such as "Screenshot saved: <path>"
// after F12. It is drawn into the 32-bit copy being presented, never into the game's surfaces,
// so screenshots, captures and replays never show it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/font.h"

namespace platform {

class ScreenNotice {
 public:
  static constexpr uint32_t kShowMs = 2000;

  void Show(std::string text, uint32_t now_ms, uint32_t show_ms = kShowMs);
  bool Visible(uint32_t now_ms) const;
  const std::string& Text() const { return text_; }
  // How long a visible notice stays.
  uint32_t MsLeft(uint32_t now_ms) const { return show_ms_ - (now_ms - shown_at_ms_); }
  // Whether the picture on screen must be presented again: the notice came or went since the
  // last picture was drawn.
  bool Changed(uint32_t now_ms) const { return Visible(now_ms) != drawn_; }
  // Lays the notice over a picture of 0xFFRRGGBB pixels (pitch counted in pixels) while it is
  // visible, in the game's font, centred near the top.
  void DrawOver(uint32_t* argb, int32_t pitch, int32_t width, int32_t height, uint32_t now_ms);

 private:
  std::string text_;
  TextMask mask_;            // the text as last fitted
  int32_t mask_width_ = -1;  // the width it was fitted to, -1 when it must be fitted again
  uint32_t shown_at_ms_ = 0;
  uint32_t show_ms_ = kShowMs;
  bool shown_ = false;
  bool drawn_ = false;  // whether the last picture drawn was one with the notice
};

}  // namespace platform
