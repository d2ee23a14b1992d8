// Run-length encoded (RLE8) pictures: every kind of code a stream holds, and damaged streams that
// the loader must refuse without reading or writing outside its buffers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_builder.h"
#include "engine/bitmap_file.h"
#include "support/test_support.h"

namespace {

constexpr uint32_t RLE8 = 1;

BmpSpec RleSpec(std::vector<uint8_t> stream) {
  BmpSpec spec;
  spec.width = 6;
  spec.height = 5;
  spec.compression = RLE8;
  spec.stream = std::move(stream);
  return spec;
}

class BitmapRleTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = MakeTempDir("rle"); }

  std::string Write(const BmpSpec& spec, const std::string& name = "rle.bmp") {
    return WriteFileBytes(folder_ + "/" + name, BuildBmp(spec));
  }

  std::string folder_;
};

TEST_F(BitmapRleTest, DecodesRunsLiteralsDeltaAndLineEndsIntoRowsTopFirst) {
  // The stream starts at the bottom row; the top row is never reached.
  const BmpSpec spec = RleSpec({
      3, 7, 0, 3, 1, 2, 3, 0,  // bottom row: a run of three, then three literals padded to a word
      0, 0,                    // end of line
      2, 9, 0, 2, 2, 1,        // a run of two, then a delta two right and one up
      2, 5, 0, 0,              // a run that ends exactly at the row's end, end of line
      1, 4, 0, 1,              // one pixel, then end of bitmap before the top row
  });
  BitmapFile record;
  ASSERT_EQ(LoadBitmapFile(record, Write(spec).c_str()), 1);
  const PictureView view = ViewPicture(record);
  ASSERT_EQ(view.width, 6);
  ASSERT_EQ(view.height, 5);
  ASSERT_EQ(view.bytes_per_pixel, 1);
  const std::vector<uint8_t> expected = {
      0, 0, 0, 0, 0, 0,  // never written
      4, 0, 0, 0, 0, 0,  //
      0, 0, 0, 0, 5, 5,  // after the delta
      9, 9, 0, 0, 0, 0,  // the delta skipped the rest of this row
      7, 7, 7, 1, 2, 3,  //
  };
  EXPECT_EQ(std::vector<uint8_t>(view.pixels, view.pixels + expected.size()), expected);
  EXPECT_EQ(record.info_header.biBitCount, 8);
  EXPECT_EQ(record.info_header.biHeight, 5);
}

// Damaged streams and headers that do not fit the stream: each is refused, and the record never
// holds pixels that its view misdescribes.
TEST_F(BitmapRleTest, RefusesDamagedStreams) {
  struct Case {
    const char* name;
    BmpSpec spec;
  };
  const std::vector<uint8_t> whole_row = {6, 1, 0, 1};
  auto cut_size = RleSpec(whole_row);
  cut_size.size_image = 2;  // ends before the end-of-bitmap mark
  auto past_file = RleSpec(whole_row);
  past_file.size_image = 40;
  auto no_size = RleSpec(whole_row);
  no_size.size_image = 0;
  auto top_down = RleSpec(whole_row);
  top_down.height = -5;
  auto on_24_bits = RleSpec(whole_row);
  on_24_bits.bits = 24;
  std::vector<uint8_t> five_lines;
  for (int i = 0; i < 5; ++i) five_lines.insert(five_lines.end(), {0, 0});
  std::vector<uint8_t> six_lines = five_lines;
  six_lines.insert(six_lines.end(), {0, 0, 0, 1});
  std::vector<uint8_t> run_above_the_top = five_lines;
  run_above_the_top.insert(run_above_the_top.end(), {1, 3, 0, 1});

  const std::vector<Case> cases = {
      {"run past the row's end", RleSpec({7, 1, 0, 1})},
      {"second run past the row's end", RleSpec({4, 1, 3, 2, 0, 1})},
      {"literals past the row's end", RleSpec({0, 7, 1, 2, 3, 4, 5, 6, 7, 0, 0, 1})},
      {"run past the row's end after a delta", RleSpec({0, 2, 5, 0, 2, 1, 0, 1})},
      {"run above the top row", RleSpec(run_above_the_top)},
      {"end of line above the top row", RleSpec(six_lines)},
      {"delta off the top", RleSpec({0, 2, 0, 5, 0, 1})},
      {"delta off the right", RleSpec({0, 2, 7, 0, 0, 1})},
      {"literals cut short", RleSpec({0, 5, 1, 2, 3})},
      {"delta cut short", RleSpec({0, 2, 1})},
      {"no end of bitmap", RleSpec({6, 1, 0, 0})},
      {"odd byte at the end", RleSpec({6, 1, 0})},
      {"size image short of the end mark", cut_size},
      {"size image past the end of the file", past_file},
      {"size image 0", no_size},
      {"top-down", top_down},
      {"24 bits", on_24_bits},
  };
  for (const Case& c : cases) {
    BitmapFile record;
    BmpSpec old;
    old.width = 2;
    old.height = 2;
    old.rows = {{1, 2}, {3, 4}};
    ASSERT_EQ(LoadBitmapFile(record, Write(old, "old.bmp").c_str()), 1);
    EXPECT_EQ(LoadBitmapFile(record, Write(c.spec).c_str()), 0) << c.name;
    const PictureView view = ViewPicture(record);
    if (record.pixels) {
      EXPECT_EQ(view.width, 2) << c.name;
      EXPECT_EQ(std::vector<uint8_t>(view.pixels, view.pixels + 4),
                (std::vector<uint8_t>{1, 2, 3, 4}))
          << c.name;
    } else {
      EXPECT_EQ(view.pixels, nullptr) << c.name;
    }
  }
}

}  // namespace
