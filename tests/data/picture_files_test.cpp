// Every picture the game loads: present, 8-bit, of the size the game cuts from it, loading
// through the game's own reader and carrying the one common palette.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bitmap_file.h"
#include "engine/display.h"

namespace {

// Expected file name and the width and height that ViewPicture reports for it.
struct PictureSpec {
  std::string file;
  int32_t width, height;
};

// Seventeen pictures are listed by name; the two loops add HoeSprite2 to HoeSprite10 and Hoe1 to
// Hoe9, 35 in all.
std::vector<PictureSpec> AllPictures() {
  std::vector<PictureSpec> all = {
      {"INTRO1.BMP", 800, 600},       {"controls2.BMP", 800, 600},
      {"instructions.BMP", 800, 600}, {"pointers.BMP", 800, 600},
      {"pimpcrown.BMP", 800, 600},    {"TOWN18BIT.BMP", 674, 509},
      {"ASHWALK83.BMP", 385, 25},     {"OBSTACLE.BMP", 18, 17},
      {"HoeSprite1.BMP", 27, 30},     {"UpgradeHoes2.BMP", 800, 600},
      {"SellCrack2.BMP", 800, 600},   {"FightThugs.BMP", 800, 600},
      {"buypimpcrown.BMP", 800, 600}, {"gameover2.BMP", 800, 600},
      {"controls2pad.BMP", 800, 600}, {"controls2touch.BMP", 800, 600},
      {"TownSurround.BMP", 864, 635},
  };
  // HoeSprite1 is listed on its own because it is smaller than the other hoe sprites.
  for (int n = 2; n <= 10; ++n) all.push_back({"HoeSprite" + std::to_string(n) + ".BMP", 66, 81});
  for (int n = 1; n <= 9; ++n) all.push_back({"Hoe" + std::to_string(n) + ".BMP", 800, 600});
  return all;
}

TEST(PictureFiles, LoadAsEightBitPicturesOfTheExpectedSizeWithTheCommonPalette) {
  PaletteEntry common[256] = {};
  // The test stops here on failure, so no picture is compared against a zeroed palette.
  ASSERT_EQ(LoadPaletteFile("PALDATA2.PAL", common), 1);
  for (const PictureSpec& spec : AllPictures()) {
    SCOPED_TRACE(spec.file);
    BitmapFile picture;
    ASSERT_EQ(LoadBitmapFile(picture, spec.file.c_str()), 1);
    EXPECT_EQ(picture.info_header.biBitCount, 8);
    // The size comes from the view, not the header, so the test checks the size the game actually
    // cuts from.
    const PictureView view = ViewPicture(picture);
    ASSERT_NE(view.pixels, nullptr);
    EXPECT_EQ(view.width, spec.width);
    EXPECT_EQ(view.height, spec.height);
    // Only red, green and blue are compared; any other field of PaletteEntry may differ.
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(picture.palette[i].peRed, common[i].peRed) << "entry " << i;
      EXPECT_EQ(picture.palette[i].peGreen, common[i].peGreen) << "entry " << i;
      EXPECT_EQ(picture.palette[i].peBlue, common[i].peBlue) << "entry " << i;
    }
  }
}

TEST(PictureFiles, PaletteHoldsTheColoursTheGameFillsWith) {
  PaletteEntry p[256] = {};
  ASSERT_EQ(LoadPaletteFile("PALDATA2.PAL", p), 1);
  // Each entry becomes a vector, so a failing check prints all three channels at once.
  auto rgb = [&](int i) { return std::vector<int>{p[i].peRed, p[i].peGreen, p[i].peBlue}; };
  EXPECT_EQ(rgb(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(rgb(130), (std::vector<int>{130, 0, 130}));
  EXPECT_EQ(rgb(255), (std::vector<int>{255, 255, 255}));
  // The text colours (purple 128, 0, 128 and white) map to exactly those entries.
  int nearest = -1, best = 1 << 30;
  // Squared distance to (128, 0, 128), for example entry 130 at (130, 0, 130) gives 4 + 0 + 4 = 8;
  // the strict less-than keeps the lowest index on a tie.
  for (int i = 0; i < 256; ++i) {
    const int d = (p[i].peRed - 128) * (p[i].peRed - 128) + p[i].peGreen * p[i].peGreen +
                  (p[i].peBlue - 128) * (p[i].peBlue - 128);
    if (d < best) best = d, nearest = i;
  }
  EXPECT_EQ(nearest, 130);
}

}  // namespace
