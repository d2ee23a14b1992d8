// Loading .BMP files: the layouts real files use, and files the loader must refuse without
// reading or writing outside its buffers.
#include "engine/bitmap_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bmp_builder.h"
#include "support/test_support.h"

namespace {

// Each test writes into a fresh temporary folder, and the global pixel_format_bits is saved and
// restored because the 24-bit test changes it and the loader's output depends on it.
class BitmapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTempDir("bmp");
    saved_format_ = pixel_format_bits;
  }
  void TearDown() override { pixel_format_bits = saved_format_; }

  // Returns the path it wrote, so a call can feed LoadBitmapFile directly; reusing the default
  // name overwrites the previous test file.
  std::string Write(const std::vector<uint8_t>& bytes, const std::string& name = "test.bmp") {
    return WriteFileBytes(folder_ + "/" + name, bytes);
  }
  // Copies width × height × bytes_per_pixel bytes from the view, so every expectation built on it
  // assumes the loaded rows are packed with no padding; the width is widened to size_t before
  // multiplying.
  std::vector<uint8_t> Pixels(const BitmapFile& record) {
    const PictureView view = ViewPicture(record);
    const size_t size = static_cast<size_t>(view.width) * view.height * view.bytes_per_pixel;
    return std::vector<uint8_t>(view.pixels, view.pixels + size);
  }

  std::string folder_;
  int32_t saved_format_ = 0;
};

TEST_F(BitmapFileTest, EightBitRowsComeTopFirstWithoutPaddingAndPaletteIsSwapped) {
  BmpSpec spec;
  spec.width = 3;  // rows padded to 4 bytes in the file
  spec.height = 3;
  spec.rows = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  spec.quads = {10, 20, 30, 0, 200, 100, 50, 7};
  BitmapFile record;
  ASSERT_EQ(LoadBitmapFile(record, Write(BuildBmp(spec)).c_str()), 1);
  // The builder stores the bottom row first and fills each row's fourth byte with 0xCC, so this
  // result shows the loader drops the padding and puts the rows top first.
  EXPECT_EQ(Pixels(record), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(record.info_header.biWidth, 3);
  EXPECT_EQ(record.info_header.biHeight, 3);
  EXPECT_EQ(record.info_header.biBitCount, 8);
  // Quads are stored blue, green, red, reserved: the quad 10, 20, 30, 0 becomes red 30 and blue
  // 10, and its reserved byte comes back as PC_NOCOLLAPSE.
  EXPECT_EQ(record.palette[0].peRed, 30);
  EXPECT_EQ(record.palette[0].peGreen, 20);
  EXPECT_EQ(record.palette[0].peBlue, 10);
  EXPECT_EQ(record.palette[0].peFlags, PC_NOCOLLAPSE);
  EXPECT_EQ(record.palette[1].peRed, 50);
  EXPECT_EQ(record.palette[1].peBlue, 200);
}

TEST_F(BitmapFileTest, TopDownFileKeepsItsRowOrderAndReportsAPositiveHeight) {
  BmpSpec spec;
  spec.width = 2;
  spec.height = -3;
  spec.rows = {{1, 2}, {3, 4}, {5, 6}};
  BitmapFile record;
  ASSERT_EQ(LoadBitmapFile(record, Write(BuildBmp(spec)).c_str()), 1);
  // A negative biHeight marks rows stored top first; they keep that order and the header reports
  // the magnitude, 3.
  EXPECT_EQ(Pixels(record), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(record.info_header.biHeight, 3);
}

TEST_F(BitmapFileTest, ShortPaletteLeavesTheMissingColoursBlackAndFindsThePixelsAfterIt) {
  BmpSpec spec;
  spec.width = 4;
  spec.height = 1;
  spec.colours = 2;
  spec.clr_used = 2;
  // Only two quads are stored, so the pixel data starts 8 bytes after the header instead of 1024;
  // the pixels come out right only if the loader does not assume a full palette.
  spec.quads = {1, 2, 3, 0, 4, 5, 6, 0};
  spec.rows = {{0, 1, 1, 0}};
  BitmapFile record;
  // Every entry starts as 9, 9, 9, so the loop below shows the loader clears entries 2 to 255 to
  // black.
  for (PaletteEntry& entry : record.palette) entry = PaletteEntry{9, 9, 9, 9};
  ASSERT_EQ(LoadBitmapFile(record, Write(BuildBmp(spec)).c_str()), 1);
  EXPECT_EQ(Pixels(record), (std::vector<uint8_t>{0, 1, 1, 0}));
  EXPECT_EQ(record.palette[1].peRed, 6);
  EXPECT_EQ(record.palette[1].peBlue, 4);
  for (int i = 2; i < 256; ++i) {
    EXPECT_EQ(record.palette[i].peRed + record.palette[i].peGreen + record.palette[i].peBlue, 0)
        << i;
  }
}

// Headers that real tools write: longer info headers, data placed by bfOffBits, biSizeImage left
// 0 or too small, 5.5.5 bit fields. All describe the same three 16-bit pixels per row.
TEST_F(BitmapFileTest, SixteenBitVariantsLoadThePixelsAsStored) {
  // size_image -1 lets the builder write the true size, and gap inserts that many 0xEE bytes that
  // only bfOffBits skips; 16-bit files get no palette.
  struct Case {
    const char* name;
    uint32_t info_bytes;
    uint32_t compression;
    bool write_masks;
    int32_t size_image;
    uint32_t gap;
  };
  // The V5 case writes no separate masks: the builder puts the default 5.5.5 masks inside any
  // header longer than 40 bytes.
  const Case cases[] = {
      {"plain", 40, 0, false, -1, 0},          {"size image 0", 40, 0, false, 0, 0},
      {"size image 3", 40, 0, false, 3, 0},    {"gap before data", 40, 0, false, -1, 10},
      {"bit fields", 40, 3, true, -1, 0},      {"V4 header", 108, 0, false, -1, 0},
      {"V5 bit fields", 124, 3, false, -1, 0},
  };
  for (const Case& c : cases) {
    BmpSpec spec;
    spec.width = 3;  // 6 bytes, padded to 8
    spec.height = 2;
    spec.bits = 16;
    spec.info_bytes = c.info_bytes;
    spec.compression = c.compression;
    spec.write_masks = c.write_masks;
    spec.size_image = c.size_image;
    spec.extra_gap = c.gap;
    spec.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    BitmapFile record;
    // The size image 3 case still loading all twelve bytes shows biSizeImage does not limit how
    // much uncompressed data is read.
    ASSERT_EQ(LoadBitmapFile(record, Write(BuildBmp(spec)).c_str()), 1) << c.name;
    EXPECT_EQ(Pixels(record), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
        << c.name;
    EXPECT_EQ(record.info_header.biBitCount, 16) << c.name;
  }
}

TEST_F(BitmapFileTest, TwentyFourBitPixelsBecomeSixteenBitOnesOfTheDisplayFormat) {
  BmpSpec spec;
  spec.width = 2;  // 6 bytes, padded to 8
  spec.height = 2;
  spec.bits = 24;
  spec.info_bytes = 124;
  // Blue 255, green 255, red 0; then pure red; second row white and black.
  spec.rows = {{255, 255, 0, 0, 0, 255}, {255, 255, 255, 0, 0, 0}};
  // For 5.5.5, cyan is (31 << 5) + 31 = 0x03FF, stored low byte first as FF 03; red is 31 << 10 =
  // 0x7C00; white 0x7FFF. For 5.6.5, cyan is (63 << 5) + 31 = 0x07FF, red 31 << 11 = 0xF800, white
  // 0xFFFF.
  const struct {
    int32_t format;
    std::vector<uint8_t> expected;
  } cases[] = {
      {15, {0xFF, 0x03, 0x00, 0x7C, 0xFF, 0x7F, 0, 0}},
      {16, {0xFF, 0x07, 0x00, 0xF8, 0xFF, 0xFF, 0, 0}},
      {8, {0xFF, 0x03, 0x00, 0x7C, 0xFF, 0x7F, 0, 0}},  // the game's 8-bit display: 5.5.5
  };
  for (const auto& c : cases) {
    pixel_format_bits = c.format;
    BitmapFile record;
    ASSERT_EQ(LoadBitmapFile(record, Write(BuildBmp(spec)).c_str()), 1) << c.format;
    // Two 2-byte pixels make 4-byte rows, so the eight expected bytes hold no padding.
    EXPECT_EQ(record.info_header.biBitCount, 16);
    EXPECT_EQ(record.pixels_depth, 2);
    EXPECT_EQ(Pixels(record), c.expected) << c.format;
  }
}

// Neither a missing path nor a null one returns 1 or touches the field set beforehand.
TEST_F(BitmapFileTest, MissingFileLeavesTheRecordUntouched) {
  BitmapFile record;
  record.info_header.biWidth = 77;
  EXPECT_EQ(LoadBitmapFile(record, (folder_ + "/none.bmp").c_str()), 0);
  EXPECT_EQ(LoadBitmapFile(record, nullptr), 0);
  EXPECT_EQ(record.info_header.biWidth, 77);
}

// Every refused file returns 0, and the record never ends up with pixels its view misdescribes.
TEST_F(BitmapFileTest, RefusesFilesItCannotReadSafely) {
  BmpSpec good;
  good.width = 5;
  good.height = 4;
  good.rows.assign(4, std::vector<uint8_t>(5, 3));
  const std::vector<uint8_t> good_bytes = BuildBmp(good);
  // In the good file pixel data starts at 14 + 40 + 1024 = 1078; its 5 × 4 pixels take 8-byte
  // rows, 32 bytes in all, so the file is 1110 bytes.
  const size_t palette_end = 14 + 40 + 1024;

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  // with builds a variant of the good spec through one change; cut keeps only the first length
  // bytes of the good file.
  auto with = [&](const char* name, auto change) {
    BmpSpec spec = good;
    change(spec);
    cases.push_back({name, BuildBmp(spec)});
  };
  auto cut = [&](const char* name, size_t length) {
    cases.push_back({name, std::vector<uint8_t>(good_bytes.begin(), good_bytes.begin() + length)});
  };
  with("1 bit", [](BmpSpec& s) { s.bits = 1; });
  with("4 bits", [](BmpSpec& s) { s.bits = 4; });
  with("32 bits", [](BmpSpec& s) { s.bits = 32; });
  with("RLE8 on 16 bits", [](BmpSpec& s) {
    s.bits = 16;
    s.compression = 1;
  });
  with("RLE4", [](BmpSpec& s) { s.compression = 2; });
  with("bit fields on 8 bits", [](BmpSpec& s) { s.compression = 3; });
  with("5.6.5 bit fields", [](BmpSpec& s) {
    s.bits = 16;
    s.compression = 3;
    s.write_masks = true;
    s.masks[0] = 0xF800;
    s.masks[1] = 0x07E0;
  });
  with("bit fields on 24 bits", [](BmpSpec& s) {
    s.bits = 24;
    s.compression = 3;
    s.write_masks = true;
  });
  with("width 0", [](BmpSpec& s) { s.width = 0; });
  with("height 0", [](BmpSpec& s) { s.height = 0; });
  with("negative width", [](BmpSpec& s) { s.width = -5; });
  // Widths of 16385 and heights of -16385 are both refused, so a top-down height is checked by its
  // magnitude too.
  with("width 16385", [](BmpSpec& s) {
    s.width = 16385;
    s.rows.clear();
  });
  with("height -16385", [](BmpSpec& s) { s.height = -16385; });
  // The 12-byte core header and a 64-byte one are refused, while 40, 108 and 124 load in the
  // 16-bit test.
  with("OS/2 core header", [](BmpSpec& s) { s.info_bytes = 12; });
  with("64-byte header", [](BmpSpec& s) { s.info_bytes = 64; });
  with("300 colours", [](BmpSpec& s) {
    s.clr_used = 300;
    s.colours = 300;
  });
  cut("empty", 0);
  cut("inside the file header", 10);
  cut("inside the info header", 30);
  cut("inside the palette", 14 + 40 + 100);
  cut("before the pixels", palette_end);
  cut("one pixel byte short", good_bytes.size() - 1);
  {
    std::vector<uint8_t> bytes = good_bytes;  // pixel data said to start past the end
    // Bytes 10 to 13 hold bfOffBits: a low half of 0xFFFF gives 65535, past the 1110-byte file,
    // and 60 lands six bytes into the palette that starts at 54.
    bytes[10] = 0xFF;
    bytes[11] = 0xFF;
    cases.push_back({"offset past the end", bytes});
    bytes = good_bytes;  // pixel data said to start inside the palette
    bytes[10] = 60;
    bytes[11] = 0;
    cases.push_back({"offset inside the palette", bytes});
    bytes = good_bytes;  // height INT32_MIN
    // Bytes 22 to 25 hold biHeight; 0x80000000 is INT32_MIN, whose negation does not fit in
    // int32_t.
    bytes[22] = bytes[23] = bytes[24] = 0;
    bytes[25] = 0x80;
    cases.push_back({"height INT32_MIN", bytes});
  }
  {
    BmpSpec tiny;  // a 1 x 1 file whose header then claims 16384 x 16384 at 24 bits
    tiny.width = 1;
    tiny.height = 1;
    tiny.bits = 24;
    std::vector<uint8_t> bytes = BuildBmp(tiny);
    // Bytes 18 and 22 start biWidth and biHeight, whose upper bytes are 0 in a 1 × 1 file, so both
    // become 0x4000: 16384 rows of 49152 bytes are claimed while the file holds one 4-byte row.
    bytes[18] = bytes[22] = 0;
    bytes[19] = bytes[23] = 0x40;  // 0x4000 = 16384
    cases.push_back({"huge size, tiny file", bytes});
  }

  // Each case first loads a valid 2 × 2 picture and notes its buffer, then accepts a refusal only
  // if that buffer survives with its old view and bytes, or no buffer remains and the view is
  // empty.
  for (const Case& c : cases) {
    BitmapFile record;
    BmpSpec old;
    old.width = 2;
    old.height = 2;
    old.rows = {{1, 2}, {3, 4}};
    ASSERT_EQ(LoadBitmapFile(record, Write(BuildBmp(old), "old.bmp").c_str()), 1);
    const uint8_t* old_pixels = record.pixels.get();

    EXPECT_EQ(LoadBitmapFile(record, Write(c.bytes).c_str()), 0) << c.name;
    const PictureView view = ViewPicture(record);
    if (record.pixels) {
      EXPECT_EQ(record.pixels.get(), old_pixels) << c.name;
      EXPECT_EQ(view.width, 2) << c.name;
      EXPECT_EQ(view.height, 2) << c.name;
      EXPECT_EQ(Pixels(record), (std::vector<uint8_t>{1, 2, 3, 4})) << c.name;
    } else {
      EXPECT_EQ(view.pixels, nullptr) << c.name;
      EXPECT_EQ(record.pixels_width, 0) << c.name;
    }
  }
}

// Refused like the files above, and more: the picture loaded before stays whole.
TEST_F(BitmapFileTest, WrongMagicKeepsThePicture) {
  // 0x4D42 is BM stored low byte first; 0x4D43 changes only the first byte.
  for (uint16_t magic : {0x4D43, 0x1234}) {  // one letter off "BM", and nothing like it
    BitmapFile record;
    BmpSpec spec;
    spec.width = 1;
    spec.height = 1;
    spec.rows = {{5}};
    ASSERT_EQ(LoadBitmapFile(record, Write(BuildBmp(spec)).c_str()), 1);
    spec.magic = magic;
    EXPECT_EQ(LoadBitmapFile(record, Write(BuildBmp(spec), "bad.bmp").c_str()), 0) << magic;
    ASSERT_NE(record.pixels, nullptr) << magic;
    EXPECT_EQ(record.pixels[0], 5) << magic;
  }
}

TEST_F(BitmapFileTest, UnloadReleasesPixelsButKeepsHeadersAndPalette) {
  BmpSpec spec;
  spec.width = 1;
  spec.height = 1;
  spec.quads = {1, 2, 3, 0};
  BitmapFile record;
  ASSERT_EQ(LoadBitmapFile(record, Write(BuildBmp(spec)).c_str()), 1);
  // Unloading drops only the pixel buffer; a second call on the emptied record still returns 1.
  EXPECT_EQ(UnloadBitmapFile(record), 1);
  EXPECT_EQ(record.pixels, nullptr);
  EXPECT_EQ(ViewPicture(record).pixels, nullptr);
  EXPECT_EQ(record.info_header.biWidth, 1);
  EXPECT_EQ(record.palette[0].peRed, 3);
  EXPECT_EQ(UnloadBitmapFile(record), 1);
}

TEST(FlipBitmapRows, ReversesTheRowOrder) {
  uint8_t rows[] = {1, 1, 2, 2, 3, 3};
  // Six bytes as three rows of two are reversed in place; a null buffer returns 0.
  EXPECT_EQ(FlipBitmapRows(rows, 2, 3), 1);
  EXPECT_EQ(std::vector<uint8_t>(rows, rows + 6), (std::vector<uint8_t>{3, 3, 2, 2, 1, 1}));
  EXPECT_EQ(FlipBitmapRows(nullptr, 2, 3), 0);
}

}  // namespace
