// The pictures are stored run-length encoded where that is smaller: every picture in the data
// folder loads to exactly the pixels the generator drew, and the encoder's stream decodes back to
// its canvas for the shapes that stress its limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../tools/gen/bmp_writer.h"
#include "../tools/gen/picture_set.h"
#include "../tools/gen/rle8.h"
#include "../tools/gen/text_painter.h"
#include "engine/bitmap_file.h"
#include "engine/bitmap_rle.h"
#include "support/test_support.h"

namespace {

std::vector<uint8_t> LoadedPixels(const std::string& file, BitmapFile& record) {
  if (LoadBitmapFile(record, file.c_str()) != 1) return {};
  const PictureView view = ViewPicture(record);
  return std::vector<uint8_t>(view.pixels, view.pixels + size_t(view.width) * view.height);
}

TEST(PictureRoundTrip, EveryPictureLoadsToThePixelsTheGeneratorDrew) {
  ASSERT_TRUE(gen::UseFontFile("DejaVuSans-Bold.ttf"));
  gen::PictureList pictures;
  gen::AddIntroPictures(pictures);
  gen::AddTownPicture(pictures);
  gen::AddSprites(pictures);
  gen::AddScreenPictures(pictures);
  gen::AddPadPictures(pictures);
  for (const gen::NamedPicture& p : pictures) {
    SCOPED_TRACE(p.file);
    BitmapFile record;
    const std::vector<uint8_t> pixels = LoadedPixels(p.file, record);
    ASSERT_EQ(pixels.size(), p.canvas.pixels.size());
    EXPECT_TRUE(pixels == p.canvas.pixels);
    // The headers describe the file as stored; never larger than the uncompressed rows.
    const uint64_t file_bytes = std::filesystem::file_size(p.file);
    EXPECT_EQ(record.file_header.bfSize, file_bytes);
    EXPECT_EQ(record.file_header.bfOffBits + uint64_t(record.info_header.biSizeImage), file_bytes);
    const uint64_t plain = uint64_t(p.canvas.width + 3) / 4 * 4 * p.canvas.height;
    EXPECT_LE(record.info_header.biSizeImage, plain);
    // The full-screen pictures are where the space goes: every one of them compresses.
    if (p.canvas.width == 800 && p.canvas.height == 600) {
      EXPECT_EQ(record.info_header.biCompression, BI_RLE8);
    }
  }
}

gen::Canvas Rows(const std::vector<std::vector<uint8_t>>& rows) {
  gen::Canvas canvas(int(rows[0].size()), int(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    std::copy(rows[y].begin(), rows[y].end(), canvas.pixels.begin() + y * canvas.width);
  return canvas;
}

std::vector<uint8_t> Counting(int count, int start = 0) {
  std::vector<uint8_t> row;
  for (int i = 0; i < count; ++i) row.push_back(uint8_t(start + i * 7));
  return row;
}

std::vector<uint8_t> Joined(std::vector<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> row;
  for (const auto& part : parts) row.insert(row.end(), part.begin(), part.end());
  return row;
}

TEST(PictureRoundTrip, EncoderStreamsDecodeBackToTheirCanvas) {
  const std::vector<uint8_t> run_600(600, 9);
  const struct {
    const char* name;
    gen::Canvas canvas;
  } cases[] = {
      {"one pixel", Rows({{5}})},
      {"a column", Rows({{1}, {1}, {2}})},
      {"runs longer than 255", Rows({run_600, run_600})},
      {"literals longer than 255, odd lengths",
       Rows({Counting(257), Joined({Counting(255), {3, 3}})})},
      {"literals of one and two between runs",
       Rows({{4, 4, 1, 4, 4, 2, 3, 4, 4, 5}, {1, 2, 2, 3, 4, 5, 6, 6, 7, 8}})},
      {"a run ending the row, a literal ending the row",
       Rows({Joined({Counting(5), {6, 6}}), Joined({{6, 6}, Counting(5)})})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> stream = gen::EncodeRle8(c.canvas);
    std::vector<uint8_t> decoded(c.canvas.pixels.size(), 0xEE);
    ASSERT_TRUE(
        DecodeRle8(stream.data(), stream.size(), decoded.data(), c.canvas.width, c.canvas.height));
    EXPECT_TRUE(decoded == c.canvas.pixels);
  }
}

// A picture of noise is smaller uncompressed and is written so, and still loads.
TEST(PictureRoundTrip, NoiseIsWrittenUncompressed) {
  gen::Canvas noise(37, 5);
  for (size_t i = 0; i < noise.pixels.size(); ++i) noise.pixels[i] = uint8_t(gen::Hash(int(i), 3));
  const std::string file = MakeTempDir("noise") + "/noise.bmp";
  ASSERT_TRUE(gen::WriteBmp8(file, noise));
  BitmapFile record;
  EXPECT_TRUE(LoadedPixels(file, record) == noise.pixels);
  EXPECT_EQ(record.info_header.biCompression, 0u);
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

}  // namespace
