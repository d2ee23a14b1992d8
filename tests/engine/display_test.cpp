// The display: set-up, fills, clip lists, the lock of the visible surface, the flip, the palette
// file and the debug log.
#include "engine/display.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "support/test_support.h"

namespace {

// Pixels are stored row by row with pitch as the row stride, so a pixel's index is y * pitch + x
// rather than y * width + x.
uint8_t PixelAt(const Surface* surface, int32_t x, int32_t y) {
  return surface->pixels[static_cast<size_t>(y) * surface->pitch + x];
}

// The stream has just been written and sits at its end, so it is rewound first and then read one
// byte at a time until EOF.
std::string ReadStream(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

// Set-up gives two 800 x 600 palettised surfaces cleared to 0, a one-rectangle clipper covering
// the back surface, and a platform source that reads the primary pixels and the palette entries in
// place.
TEST(Display, SetUpMakesTwoClearedSurfacesAClipperAndTellsThePlatform) {
  FreshDisplay();
  ASSERT_NE(primary_surface, nullptr);
  ASSERT_NE(back_surface, nullptr);
  EXPECT_EQ(primary_surface->width, 800);
  EXPECT_EQ(back_surface->height, 600);
  EXPECT_EQ(pixel_format_bits, 8);
  EXPECT_TRUE(display_palette);
  EXPECT_EQ(PixelAt(primary_surface, 799, 599), 0);
  ASSERT_EQ(back_surface->clipper, back_clipper);
  ASSERT_NE(back_clipper, nullptr);
  EXPECT_EQ(back_clipper->rects.size(), 1u);
  EXPECT_EQ(back_clipper->header.rcBound.right, 800);

  const platform::DisplaySource* source = platform::GetDisplaySource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->pixels, primary_surface->pixels.data());
  EXPECT_EQ(source->width, 800);
  // The presenter's palette pointer is palette_entries itself, read as bytes, so a change to those
  // entries needs no separate hand-over.
  EXPECT_EQ(source->palette_rgbx, reinterpret_cast<const uint8_t*>(palette_entries));

  // Shutting down clears primary_surface and withdraws the platform source; a second shutdown on
  // nothing still reports 1.
  EXPECT_EQ(ShutDownDisplay(), 1);
  EXPECT_EQ(primary_surface, nullptr);
  EXPECT_EQ(platform::GetDisplaySource(), nullptr);
  EXPECT_EQ(ShutDownDisplay(), 1);
  EXPECT_EQ(InitDisplay(800, 600, 16), 0);  // our surfaces are palettised only
}

// The expected text starts with a newline and has none at its end, so each set-up line is written
// with a newline before it.
TEST(Display, SetUpHandsTheLogThePixelFormatLines) {
  FreshHeadless();
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  log_stream = log;
  InitDisplay(800, 600, 8);
  // The global is cleared before the file is read and closed, so no later log call writes into a
  // closed stream.
  log_stream = nullptr;
  EXPECT_EQ(ReadStream(log), "\npixel format = 8\npixel format = 5.6.5");
  std::fclose(log);
}

// WriteLog returns 0 with no stream or no format. A 200-character line comes out as 79 characters,
// written with no newline added.
TEST(Display, WriteLogNeedsAStreamAndCutsLongLines) {
  log_stream = nullptr;
  EXPECT_EQ(WriteLog("%d", 5), 0);
  std::FILE* log = std::tmpfile();
  log_stream = log;
  EXPECT_EQ(WriteLog(nullptr), 0);
  EXPECT_EQ(WriteLog("%s", std::string(200, 'x').c_str()), 1);
  log_stream = nullptr;
  EXPECT_EQ(ReadStream(log), std::string(79, 'x'));
  std::fclose(log);
}

TEST(Display, ClipperBoundEnclosesAllItsRectangles) {
  FreshDisplay();
  // The bound is the union of both rectangles: left min(10, 0) = 0, top min(20, 50) = 20, right
  // max(30, 20) = 30, bottom max(40, 60) = 60.
  const Rect rects[] = {{10, 20, 30, 40}, {0, 50, 20, 60}};
  Clipper* clipper = AttachClipper(back_surface, 2, rects);
  ASSERT_NE(clipper, nullptr);
  EXPECT_EQ(back_surface->clipper, clipper);
  const Rect& bound = clipper->header.rcBound;
  EXPECT_EQ(bound.left, 0);
  EXPECT_EQ(bound.top, 20);
  EXPECT_EQ(bound.right, 30);
  EXPECT_EQ(bound.bottom, 60);
  EXPECT_EQ(clipper->header.nCount, 2u);
  EXPECT_EQ(clipper->header.nRgnSize, 32u);
  // A count of zero is refused. The fill checks below still follow the two-rectangle list, so the
  // refused call did not replace the attached clipper.
  EXPECT_EQ(AttachClipper(back_surface, 0, rects), nullptr);

  // Fills follow the clip list too.
  FillSurface(back_surface, 7, nullptr);
  EXPECT_EQ(PixelAt(back_surface, 10, 20), 7);
  EXPECT_EQ(PixelAt(back_surface, 5, 55), 7);
  // (5, 25) lies inside the bound but in neither rectangle and stays 0, so fills clip to each
  // rectangle and not to the bound. (30, 20) stays 0 because right edges are exclusive.
  EXPECT_EQ(PixelAt(back_surface, 5, 25), 0);
  EXPECT_EQ(PixelAt(back_surface, 30, 20), 0);
}

// A second lock hands back the same pointer without counting. One unlock releases it, and a
// further unlock returns 0. While the lock is held, a flip returns 0 and leaves the primary
// surface unchanged.
TEST(Display, LocksDoNotNestAndAFlipWaitsForTheUnlock) {
  FreshDisplay();
  EXPECT_EQ(UnlockPrimarySurface(), 0);
  uint8_t* first = LockPrimarySurface();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LockPrimarySurface(), first);
  EXPECT_EQ(primary_pitch, primary_surface->pitch);

  FillSurface(back_surface, 9, nullptr);
  EXPECT_EQ(FlipDisplay(), 0);
  EXPECT_EQ(PixelAt(primary_surface, 0, 0), 0);

  EXPECT_EQ(UnlockPrimarySurface(), 1);
  EXPECT_EQ(primary_pixels, nullptr);
  EXPECT_EQ(primary_pitch, 0);
  EXPECT_EQ(UnlockPrimarySurface(), 0);
}

// The flip swaps the pages: the primary surface shows the 9s, the back surface holds the old
// front's 0s, and the source is pointed again at the new primary buffer with a higher generation.
TEST(Display, FlipShowsTheBackSurfaceAndMovesThePresentersPointer) {
  FreshDisplay();
  FillSurface(back_surface, 9, nullptr);
  const platform::DisplaySource* source = platform::GetDisplaySource();
  const uint64_t generation = source->generation;
  EXPECT_EQ(FlipDisplay(), 1);
  EXPECT_EQ(PixelAt(primary_surface, 400, 300), 9);
  EXPECT_EQ(PixelAt(back_surface, 400, 300), 0);  // the old front page
  EXPECT_EQ(source->pixels, primary_surface->pixels.data());
  EXPECT_GT(source->generation, generation);
}

// FillArea writes straight to the primary surface. fill_effects keeps the whole colour, but only
// its low byte 0x82 = 130 lands in the pixels.
TEST(Display, FillAreaTakesLeftRightTopBottomAndTheLowByte) {
  FreshDisplay();
  const uint64_t generation = platform::GetDisplaySource()->generation;
  EXPECT_EQ(FillArea(0, 800, 484, 600, 0x820082), 1);
  EXPECT_EQ(fill_effects.dwFillColor, 0x820082u);
  EXPECT_EQ(PixelAt(primary_surface, 0, 484), 130);
  EXPECT_EQ(PixelAt(primary_surface, 799, 599), 130);
  EXPECT_EQ(PixelAt(primary_surface, 0, 483), 0);
  EXPECT_GT(platform::GetDisplaySource()->generation, generation);

  // Right and bottom are exclusive: columns 401 to 404 take 255, while 400 and 405 keep 130.
  EXPECT_EQ(FillArea(401, 405, 490, 600, 255), 1);
  EXPECT_EQ(PixelAt(primary_surface, 400, 490), 130);
  EXPECT_EQ(PixelAt(primary_surface, 401, 490), 255);
  EXPECT_EQ(PixelAt(primary_surface, 404, 599), 255);
  EXPECT_EQ(PixelAt(primary_surface, 405, 490), 130);

  EXPECT_EQ(FillArea(10, 5, 0, 10, 1), 0);    // right before left
  // The fill is clamped to the screen: left -50 becomes 0 and top -5 becomes 0, so x 0..19 and y
  // 0..2 are filled, and (19, 2) holds 4.
  EXPECT_EQ(FillArea(-50, 20, -5, 3, 4), 1);  // cut at the screen's edges
  EXPECT_EQ(PixelAt(primary_surface, 19, 2), 4);
  EXPECT_EQ(FillArea(790, 900, 590, 700, 5), 1);
  EXPECT_EQ(PixelAt(primary_surface, 799, 599), 5);
}

TEST(Display, FillSurfaceTakesTheColoursLowBitsAndAnOptionalRectangle) {
  FreshDisplay();
  // The cast to uint16_t keeps 0x56AB, and the fill then writes only its low byte 0xAB.
  EXPECT_EQ(FillSurface(primary_surface, static_cast<uint16_t>(0x123456AB), nullptr), 1);
  EXPECT_EQ(PixelAt(primary_surface, 123, 456), 0xAB);
  // {10, 20, 12, 22} covers just the 2 x 2 block at x 10..11 and y 20..21.
  const Rect rect{10, 20, 12, 22};
  EXPECT_EQ(FillSurface(primary_surface, 3, &rect), 1);
  EXPECT_EQ(PixelAt(primary_surface, 11, 21), 3);
  EXPECT_EQ(PixelAt(primary_surface, 12, 21), 0xAB);
  EXPECT_EQ(PixelAt(primary_surface, 11, 22), 0xAB);
}

class PaletteFileTest : public ::testing::Test {
 protected:
  // The temporary ofstream is flushed and closed at the end of its statement, so the file is
  // complete before its path is returned.
  std::string Write(const std::string& text) {
    const std::string path = MakeTempDir("palette") + "/PAL.PAL";
    std::ofstream(path) << text;
    return path;
  }
  // Each entry is prefilled with {1, 2, 3, 4}, so a test can tell which entries a load left
  // untouched.
  PaletteEntry table_[256];
  void SetUp() override {
    for (PaletteEntry& entry : table_) entry = PaletteEntry{1, 2, 3, 4};
  }
};

// Each entry reads four numbers in the order red, green, blue, flags, each cut to its low 8 bits.
// So 300 gives 44, -1 gives 255 and 256 gives 0. The loop brings the total to exactly 1024
// numbers.
TEST_F(PaletteFileTest, NumbersKeepTheirLowEightBitsAndAnyWhitespaceSeparates) {
  std::string text = "300 20 30 4\n-1\t256\n\n7 0 ";
  for (int i = 2; i < 256; ++i) text += std::to_string(i) + " 0 0 4\n";
  text += "99 99 99 99\n";  // past the 1024th number: ignored
  ASSERT_EQ(LoadPaletteFile(Write(text).c_str(), table_), 1);
  EXPECT_EQ(table_[0].peRed, 44);
  EXPECT_EQ(table_[0].peGreen, 20);
  EXPECT_EQ(table_[0].peFlags, 4);
  EXPECT_EQ(table_[1].peRed, 255);
  EXPECT_EQ(table_[1].peGreen, 0);
  EXPECT_EQ(table_[1].peBlue, 7);
  EXPECT_EQ(table_[255].peRed, 255);
}

// Ten entries and then the end of the file still return 1. Entries from 10 onward keep their
// earlier values.
TEST_F(PaletteFileTest, ShortOrDamagedFileKeepsTheRest) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "9 8 7 6\n";
  ASSERT_EQ(LoadPaletteFile(Write(text).c_str(), table_), 1);
  EXPECT_EQ(table_[9].peRed, 9);
  EXPECT_EQ(table_[10].peRed, 1);
  EXPECT_EQ(table_[255].peFlags, 4);

  // The scan stops at "x" yet still returns 1. Entry 0 takes red 5 and green 6 and keeps
  // everything after them.
  ASSERT_EQ(LoadPaletteFile(Write("5 6 x 1 1 1 1").c_str(), table_), 1);
  EXPECT_EQ(table_[0].peRed, 5);
  EXPECT_EQ(table_[0].peGreen, 6);
  EXPECT_EQ(table_[0].peBlue, 7);  // from the first file: the scan stopped at "x"
  EXPECT_EQ(table_[1].peRed, 9);

  // Only a file that cannot be opened returns 0.
  EXPECT_EQ(LoadPaletteFile("/nonexistent/PALDATA2.PAL", table_), 0);
}

// The table is copied into palette_entries, and the generation rises so the presenter picks up the
// change.
TEST(Display, SetDisplayPaletteCopiesTheTableAndTellsThePresenter) {
  FreshDisplay();
  PaletteEntry table[256] = {};
  table[200] = PaletteEntry{1, 2, 3, 4};
  const uint64_t generation = platform::GetDisplaySource()->generation;
  EXPECT_EQ(SetDisplayPalette(table), 1);
  EXPECT_EQ(palette_entries[200].peBlue, 3);
  EXPECT_GT(platform::GetDisplaySource()->generation, generation);
}

}  // namespace
