// The CPU scaler used where the only GPU is a software one.
#include "platform/present/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// An 8-bit picture with flat areas and seams, and colours for it.
struct Indexed {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
  uint32_t colours[256] = {};

  Indexed(int32_t w, int32_t h, uint32_t seed) : width(w), height(h), pixels(size_t(w) * h) {
    for (int i = 0; i < 256; ++i) {
      colours[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    }
    Repaint(0, h, seed);
  }
  void Repaint(int32_t first_row, int32_t last_row, uint32_t seed) {
    for (int32_t y = first_row; y < last_row; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        seed = seed * 1664525u + 1013904223u;
        pixels[size_t(y) * width + x] = static_cast<uint8_t>((x / 3 + y / 2) % 7 + (seed >> 29));
      }
    }
  }
  std::vector<uint32_t> Argb() const {
    std::vector<uint32_t> argb(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) argb[i] = colours[pixels[i]];
    return argb;
  }
};

struct Sizes {
  int32_t sw, sh, dw, dh;
};
// Growing by less than twice, by more, to full HD, exactly twice, and shrinking a little and
// to the smallest window.
const Sizes kSizes[] = {{800, 600, 1024, 768}, {800, 600, 1440, 1080}, {37, 23, 101, 59},
                        {40, 30, 80, 60},      {800, 600, 640, 480},   {50, 40, 33, 27},
                        {800, 600, 266, 200}};

// Scaling the 8-bit picture through its colours gives what scaling its 32-bit copy gives.
TEST(SharpScaler, IndexedPictureScalesLikeItsColours) {
  for (const Sizes& s : kSizes) {
    const Indexed picture(s.sw, s.sh, 7);
    platform::SharpScaler scaler;
    scaler.Prepare(s.sw, s.sh, s.dw, s.dh);
    std::vector<uint32_t> from_indexed(size_t(s.dw) * s.dh, 0);
    scaler.ScaleIndexed(picture.pixels.data(), s.sw, picture.colours, from_indexed.data(), s.dw);
    EXPECT_EQ(from_indexed, Scale(picture.Argb(), s.sw, s.sh, s.dw, s.dh))
        << s.sw << "x" << s.sh << " to " << s.dw << "x" << s.dh;
  }
}

// Drawing only the rows made from changed source rows over the last picture gives the whole new
// picture, and the bands name exactly the rows that differ from the old one or were drawn.
TEST(SharpScaler, ChangedRowsAloneBringTheWholePictureUpToDate) {
  for (const Sizes& s : kSizes) {
    Indexed picture(s.sw, s.sh, 7);
    platform::SharpScaler scaler;
    scaler.Prepare(s.sw, s.sh, s.dw, s.dh);
    std::vector<uint32_t> window(size_t(s.dw) * s.dh, 0);
    scaler.ScaleIndexed(picture.pixels.data(), s.sw, picture.colours, window.data(), s.dw);
    const std::vector<uint32_t> before = window;

    // A band in the middle and the last row change, as when the town scrolls over a panel.
    std::vector<uint8_t> changed(s.sh, 0);
    const int32_t first = s.sh / 4;
    const int32_t last = s.sh * 3 / 4;
    picture.Repaint(first, last, 99);
    picture.Repaint(s.sh - 1, s.sh, 5);
    std::fill(changed.begin() + first, changed.begin() + last, 1);
    changed[s.sh - 1] = 1;

    std::vector<platform::RowBand> drawn;
    scaler.ScaleIndexed(picture.pixels.data(), s.sw, picture.colours, window.data(), s.dw,
                        changed.data(), &drawn);
    EXPECT_EQ(window, Scale(picture.Argb(), s.sw, s.sh, s.dw, s.dh))
        << s.sw << "x" << s.sh << " to " << s.dw << "x" << s.dh;
    std::vector<uint8_t> in_band(s.dh, 0);
    int32_t rows_drawn = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
      ASSERT_LT(drawn[i].first, drawn[i].last);
      if (i > 0) {
        EXPECT_GT(drawn[i].first, drawn[i - 1].last) << "neighbouring bands not joined";
      }
      std::fill(in_band.begin() + drawn[i].first, in_band.begin() + drawn[i].last, 1);
      rows_drawn += drawn[i].last - drawn[i].first;
    }
    EXPECT_GT(rows_drawn, 0);
    EXPECT_LT(rows_drawn, s.dh * 3 / 4);
    for (int32_t y = 0; y < s.dh; ++y) {
      const bool differs =
          !std::equal(window.begin() + size_t(y) * s.dw, window.begin() + size_t(y + 1) * s.dw,
                      before.begin() + size_t(y) * s.dw);
      if (differs) {
        EXPECT_TRUE(in_band[y]) << "row " << y << " changed outside the bands";
      }
    }

    // The same through the 32-bit path, and nothing drawn when nothing changed.
    const std::vector<uint32_t> argb = picture.Argb();
    std::fill(changed.begin(), changed.end(), 0);
    drawn.clear();
    scaler.Scale(argb.data(), s.sw, window.data(), s.dw, changed.data(), &drawn);
    EXPECT_TRUE(drawn.empty());
  }
}

}  // namespace
