// Blocks cut from pictures, copied into pixel areas, and full-screen pictures.
#include "engine/bitmap_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/test_support.h"

namespace {

// An 8-bit picture whose pixel i holds i modulo 251 (never 0 past the first, so copies show).
void FillPicture(BitmapFile& picture, int32_t width, int32_t height) {
  picture.info_header.biWidth = width;
  picture.info_header.biHeight = height;
  picture.info_header.biBitCount = 8;
  // One byte per pixel with no row padding, matching pixels_depth 1 below.
  picture.pixels.reset(new uint8_t[static_cast<size_t>(width) * height]);
  for (int32_t i = 0; i < width * height; ++i) picture.pixels[i] = static_cast<uint8_t>(i % 251);
  picture.pixels_width = width;
  picture.pixels_height = height;
  picture.pixels_depth = 1;
  // Palette entry i has red i, which lets the ShowPicture tests check that the palette was taken.
  for (int i = 0; i < 256; ++i) picture.palette[i] = PaletteEntry{uint8_t(i), 0, 0, 4};
}

TEST(BitmapImage, LoadTakesTheBlockAtColumnAndRowAndClipsToThePicture) {
  BitmapFile picture;
  FillPicture(picture, 20, 10);
  BitmapImage image;
  // Arguments are x, y, width, height and bits: 4 × 3 with the last argument 8 gives 12 bytes.
  ASSERT_EQ(CreateBitmapImage(&image, 0, 0, 4, 3, 8), 1);
  EXPECT_EQ(image.size_bytes, 12);
  ASSERT_EQ(LoadBitmapImage(&image, picture, 10, 2), 1);
  EXPECT_TRUE(image.flags & IMAGE_LOADED);
  // The block starts at picture column 10, row 2: pixel 0 is 2 × 20 + 10 = 50, and pixel 5, image
  // row 1 column 1, is 3 × 20 + 11 = 71.
  EXPECT_EQ(image.pixels[0], 2 * 20 + 10);
  EXPECT_EQ(image.pixels[5], 3 * 20 + 11);

  // Only the picture's last column and row lie under a block at (19, 9).
  ASSERT_EQ(CreateBitmapImage(&image, 0, 0, 4, 3, 8), 1);
  ASSERT_EQ(LoadBitmapImage(&image, picture, 19, 9), 1);
  EXPECT_EQ(image.pixels[0], 9 * 20 + 19);
  for (int i = 1; i < 12; ++i) EXPECT_EQ(image.pixels[i], 0) << i;
  // Nothing of the picture lies under a block far outside it: the image keeps what it held.
  const std::vector<uint8_t> held(image.pixels.get(), image.pixels.get() + 12);
  // Returns 1 even though nothing is copied.
  EXPECT_EQ(LoadBitmapImage(&image, picture, -100, 5000), 1);
  EXPECT_EQ(std::vector<uint8_t>(image.pixels.get(), image.pixels.get() + 12), held);

  EXPECT_EQ(LoadBitmapImage(nullptr, picture, 0, 0), 0);
  // A null image or a picture with no pixels returns 0.
  EXPECT_EQ(LoadBitmapImage(&image, BitmapFile(), 0, 0), 0);
}

TEST(BitmapImage, DrawWritesEveryByteOfTheImageAndNothingElse) {
  BitmapImage image;
  ASSERT_EQ(CreateBitmapImage(&image, 2, 1, 3, 2, 8), 1);
  EXPECT_EQ(DrawBitmapImage(&image, nullptr, 8), 0);
  std::vector<uint8_t> area(8 * 4, 0xAA);
  // The 3 × 2 image at column 2, row 1 goes into an area of pitch 8 whose drawable part is 6 × 4;
  // without IMAGE_LOADED the draw returns 0.
  EXPECT_EQ(DrawBitmapImage(&image, area.data(), 8, 6, 4), 0);  // never loaded
  image.pixels[0] = 7;
  image.flags |= IMAGE_LOADED;
  ASSERT_EQ(DrawBitmapImage(&image, area.data(), 8, 6, 4), 1);
  const std::vector<uint8_t> expected = {
      0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA,  //
      0xAA, 0xAA, 7,    0,    0,    0xAA, 0xAA, 0xAA,  // zeros are written too
      0xAA, 0xAA, 0,    0,    0,    0xAA, 0xAA, 0xAA,  // bytes past the width stay
      0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA,
  };
  EXPECT_EQ(area, expected);
}

TEST(BitmapImage, DrawIsClippedToTheDestination) {
  BitmapImage image;
  ASSERT_EQ(CreateBitmapImage(&image, -1, 2, 4, 4, 8), 1);
  for (int i = 0; i < 16; ++i) image.pixels[i] = static_cast<uint8_t>(i + 1);
  image.flags |= IMAGE_LOADED;
  std::vector<uint8_t> area(4 * 4, 0);
  // Image column c lands at destination column c - 1 and row r at row r + 2; only columns 1 and 2
  // fall inside width 2 and only row 0 inside height 3, so bytes 8 and 9 get values 2 and 3.
  ASSERT_EQ(DrawBitmapImage(&image, area.data(), 4, 2, 3), 1);
  // Only image column 1..2 and row 0 land inside the 2 x 3 destination.
  EXPECT_EQ(area, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0}));
  // Wholly outside the destination: nothing is written.
  const std::vector<uint8_t> drawn = area;
  image.x = 5000;
  EXPECT_EQ(DrawBitmapImage(&image, area.data(), 4, 2, 3), 1);
  EXPECT_EQ(area, drawn);
}

TEST(BitmapImage, DestroyReturnsTheRecordToZero) {
  BitmapImage image;
  // Destroying a record never created, or a null one, returns 0.
  EXPECT_EQ(DestroyBitmapImage(&image), 0);
  EXPECT_EQ(DestroyBitmapImage(nullptr), 0);
  ASSERT_EQ(CreateBitmapImage(&image, 5, 6, 7, 8, 8), 1);
  EXPECT_EQ(DestroyBitmapImage(&image), 1);
  EXPECT_EQ(image.status, 0);
  EXPECT_EQ(image.x, 0);
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(image.size_bytes, 0);
  EXPECT_EQ(image.pixels, nullptr);
  // A negative width is refused.
  EXPECT_EQ(CreateBitmapImage(&image, 0, 0, -1, 8, 8), 0);
}

TEST(ShowPicture, FullPictureCoversTheScreenTakesItsPaletteAndIsUnloaded) {
  FreshDisplay();
  // The picture is larger than the screen, so the copy is clipped; picture rows step by 900 while
  // surface rows step by the surface pitch.
  FillPicture(shared_picture, 900, 700);
  BitmapImage record;
  // After showing, the picture's pixels are released, the surface is unlocked, primary_pixels is
  // cleared and the palette comes from the picture.
  ShowPicture(&record);
  EXPECT_EQ(record.pixels, nullptr);
  EXPECT_EQ(shared_picture.pixels, nullptr);
  EXPECT_EQ(primary_pixels, nullptr);
  EXPECT_FALSE(primary_surface->locked);
  EXPECT_EQ(palette_entries[77].peRed, 77);
  EXPECT_EQ(primary_surface->pixels[0], 0);
  EXPECT_EQ(primary_surface->pixels[1], 1);
  EXPECT_EQ(primary_surface->pixels[599 * primary_surface->pitch + 799], (599 * 900 + 799) % 251);
}

TEST(ShowPicture, SmallerPictureCoversOnlyItsOwnArea) {
  FreshDisplay();
  FillArea(0, 800, 0, 600, 99);
  // A 30 × 20 picture fills only the top-left corner; the 99 fill right of column 29 and below row
  // 19 stays.
  FillPicture(shared_picture, 30, 20);
  ShowPicture(nullptr);
  const int32_t pitch = primary_surface->pitch;
  EXPECT_EQ(primary_surface->pixels[19 * pitch + 29], (19 * 30 + 29) % 251);
  EXPECT_EQ(primary_surface->pixels[19 * pitch + 30], 99);
  EXPECT_EQ(primary_surface->pixels[20 * pitch + 0], 99);
  EXPECT_EQ(shared_picture.pixels, nullptr);
}

TEST(ShowPicture, PictureThatFailedToLoadChangesNothing) {
  FreshDisplay();
  FillArea(0, 800, 0, 600, 99);
  palette_entries[5] = PaletteEntry{1, 2, 3, 4};
  UnloadBitmapFile(shared_picture);
  for (PaletteEntry& entry : shared_picture.palette) entry = PaletteEntry{200, 200, 200, 4};
  // The display source's generation counter is compared too, so a picture with no pixels must
  // leave it unchanged as well.
  const std::vector<uint8_t> before = primary_surface->pixels;
  const uint64_t generation = platform::GetDisplaySource()->generation;
  ShowPicture(nullptr);
  EXPECT_EQ(primary_surface->pixels, before);
  EXPECT_EQ(palette_entries[5].peRed, 1);
  EXPECT_EQ(platform::GetDisplaySource()->generation, generation);
}

}  // namespace
