// The sprite sheets keep the template the game cuts frames from: cells framed and separated by
// one-pixel lines, figures on the see-through colour 255, the town opaque all over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bitmap_file.h"

namespace {

constexpr uint8_t SEE_THROUGH = 255;

struct Sheet {
  std::vector<uint8_t> pixels;
  int32_t width = 0, height = 0;
  uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

Sheet LoadSheet(const std::string& file) {
  BitmapFile record;
  Sheet sheet;
  if (LoadBitmapFile(record, file.c_str()) != 1) return sheet;
  const PictureView view = ViewPicture(record);
  sheet.width = view.width;
  sheet.height = view.height;
  sheet.pixels.assign(view.pixels, view.pixels + size_t(view.width) * view.height);
  return sheet;
}

struct SheetSpec {
  std::string file;
  int frame_width, frame_height, frames;
  bool figure;  // a figure on see-through ground (the town is a full picture instead)
};

std::vector<SheetSpec> AllSheets() {
  std::vector<SheetSpec> all = {{"TOWN18BIT.BMP", 672, 507, 1, false},
                                {"ASHWALK83.BMP", 15, 23, 24, true},
                                {"OBSTACLE.BMP", 16, 15, 1, true},
                                {"HoeSprite1.BMP", 25, 28, 1, true}};
  for (int n = 2; n <= 10; ++n)
    all.push_back({"HoeSprite" + std::to_string(n) + ".BMP", 64, 79, 1, true});
  return all;
}

// The frame's pixels, cut as the game cuts cell (i, 0).
std::vector<uint8_t> Cell(const Sheet& s, const SheetSpec& spec, int i) {
  std::vector<uint8_t> cell;
  for (int y = 1; y <= spec.frame_height; ++y)
    for (int x = 0; x < spec.frame_width; ++x)
      cell.push_back(s.at(i * (spec.frame_width + 1) + 1 + x, y));
  return cell;
}

TEST(SpriteSheets, CellsAreFramedAndFiguresStandOnTheSeeThroughColour) {
  for (const SheetSpec& spec : AllSheets()) {
    SCOPED_TRACE(spec.file);
    const Sheet s = LoadSheet(spec.file);
    ASSERT_EQ(s.width, spec.frames * (spec.frame_width + 1) + 1);
    ASSERT_EQ(s.height, spec.frame_height + 2);
    // The lines: top and bottom rows, and a column before, between and after the cells.
    for (int x = 0; x < s.width; ++x) {
      EXPECT_NE(s.at(x, 0), SEE_THROUGH) << "top line at " << x;
      EXPECT_NE(s.at(x, s.height - 1), SEE_THROUGH) << "bottom line at " << x;
    }
    for (int i = 0; i <= spec.frames; ++i)
      for (int y = 0; y < s.height; ++y)
        EXPECT_NE(s.at(i * (spec.frame_width + 1), y), SEE_THROUGH);

    for (int i = 0; i < spec.frames; ++i) {
      const std::vector<uint8_t> cell = Cell(s, spec, i);
      size_t opaque = 0;
      for (uint8_t v : cell) opaque += v != SEE_THROUGH;
      if (!spec.figure) {
        EXPECT_EQ(opaque, cell.size()) << "the town must have no holes";
        continue;
      }
      // A figure with see-through ground around it: the corners are clear, and it fills a fair
      // part of its cell.
      const int w = spec.frame_width, h = spec.frame_height;
      for (size_t corner : {size_t(0), size_t(w - 1), size_t((h - 1) * w), size_t(h * w - 1)})
        EXPECT_EQ(cell[corner], SEE_THROUGH) << "frame " << i;
      EXPECT_GT(opaque * 100, cell.size() * 25) << "frame " << i;
      EXPECT_LT(opaque * 100, cell.size() * 90) << "frame " << i;
    }
  }
}

TEST(SpriteSheets, PlayerWalksInEveryDirectionAndTheUnusedFramesRepeatTheFirstTwelve) {
  const SheetSpec spec{"ASHWALK83.BMP", 15, 23, 24, true};
  const Sheet s = LoadSheet(spec.file);
  ASSERT_EQ(s.width, 385);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Cell(s, spec, i), Cell(s, spec, i + 12)) << "frame " << i;
  // Per direction: standing, then two walking poses that differ from it and from each other.
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE("direction " + std::to_string(d));
    EXPECT_NE(Cell(s, spec, 3 * d), Cell(s, spec, 3 * d + 1));
    EXPECT_NE(Cell(s, spec, 3 * d), Cell(s, spec, 3 * d + 2));
    EXPECT_NE(Cell(s, spec, 3 * d + 1), Cell(s, spec, 3 * d + 2));
  }
  // The four standing frames face four different ways.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(Cell(s, spec, 3 * a), Cell(s, spec, 3 * b));
}

}  // namespace
