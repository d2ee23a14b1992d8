// Text on a handheld's screen: at 1280 x 800 full screen the 800 x 600 picture is scaled by
// 800 / 600, and the capitals of every text the game writes (the panel, the status line, the
// shops' lines and the buttons and question the window adds, all in the game's own font) must
// still be at least 9 screen pixels tall, the lower case in proportion to them.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/text.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

// The rows the glyphs of `text` cover.
int InkHeight(const std::string& text) {
  platform::TextMask mask;
  if (!platform::RenderText(text, mask)) return 0;
  int top = mask.height;
  int bottom = -1;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (!mask.bits[static_cast<size_t>(y) * mask.width + x]) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return bottom < top ? 0 : bottom - top + 1;
}

TEST(LetterSize, TheGamesLettersAreNineScreenPixelsTallAtTwelveEightyByEightHundred) {
  FreshDisplay();
  ASSERT_TRUE(platform::FontOpen());
  const double scale = std::min(1280.0 / 800.0, 800.0 / 600.0);
  const int capital = InkHeight("HEFTLINM");
  const int small = InkHeight("xnmaesuo");
  std::printf(
      "letters of the game's font: capitals %d px (%.1f on screen), lower case %d px "
      "(%.1f on screen)\n",
      capital, capital * scale, small, small * scale);
  EXPECT_GE(capital * scale, 9.0);
  // The lower case keeps the font's proportions at this size: hinting that squashed it, or a
  // font with a small x-height, would leave the capitals readable and the rest of a line not.
  EXPECT_GE(3 * small, 2 * capital) << "lower case " << small << " px under capitals " << capital;
}

}  // namespace
