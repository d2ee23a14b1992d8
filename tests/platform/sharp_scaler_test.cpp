// The CPU scaler used where the only GPU is a software one.
#include "platform/sharp_scaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint32_t> Scale(const std::vector<uint32_t>& src, int sw, int sh, int dw, int dh) {
  platform::SharpScaler scaler;
  scaler.Prepare(sw, sh, dw, dh);
  std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 0);
  scaler.Scale(src.data(), sw, out.data(), dw);
  return out;
}

const std::vector<uint32_t> kChecker = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};

TEST(SharpScaler, SameSizeAndWholeMultiplesCopyPixelsUnblended) {
  EXPECT_EQ(Scale(kChecker, 2, 2, 2, 2), kChecker);
  const std::vector<uint32_t> doubled = Scale(kChecker, 2, 2, 4, 4);
  const std::vector<uint32_t> expected = {0xFF000000u, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu,  //
                                          0xFF000000u, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu,  //
                                          0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u,  //
                                          0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u};
  EXPECT_EQ(doubled, expected);
}

// Between whole multiples only the pixels on a seam between two source pixels are blended: a
// flat area stays exactly its colour, however the sizes divide.
TEST(SharpScaler, OnlySeamsBlend) {
  const std::vector<uint32_t> bar = {0xFF0000FFu, 0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u};
  const std::vector<uint32_t> out = Scale(bar, 4, 1, 7, 1);
  int blended = 0;
  for (uint32_t pixel : out) {
    if (pixel != 0xFF0000FFu && pixel != 0xFFFF0000u) ++blended;
  }
  EXPECT_LE(blended, 1);
  EXPECT_EQ(out.front(), 0xFF0000FFu);
  EXPECT_EQ(out.back(), 0xFFFF0000u);
}

TEST(SharpScaler, BlendIsPerChannelAndOpaque) {
  EXPECT_EQ(platform::BlendPixels(0xFF000000u, 0xFFFFFFFFu, 0), 0xFF000000u);
  EXPECT_EQ(platform::BlendPixels(0xFF000000u, 0xFFFFFFFFu, 128), 0xFF7F7F7Fu);
  EXPECT_EQ(platform::BlendPixels(0xFF102030u, 0xFF102030u, 77), 0xFF102030u);
}

TEST(SharpScaler, ScreenToFullHdKeepsEveryRowInside) {
  std::vector<uint32_t> screen(800 * 600, 0xFF336699u);
  const std::vector<uint32_t> out = Scale(screen, 800, 600, 1440, 1080);
  for (uint32_t pixel : out) ASSERT_EQ(pixel, 0xFF336699u);
}

}  // namespace
