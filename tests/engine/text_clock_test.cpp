// Shadowed text on the visible surface and the frame clock.
//
// The golden image tests/golden/shadow_text.pgm holds the palette indices of the top-left
// 200 x 40 pixels after a picture and two shadowed texts were shown. When the font or its size
// changes on purpose, regenerate it by running this test with CORVELLAN_UPDATE_GOLDEN=1 in the
// environment (e.g. `CORVELLAN_UPDATE_GOLDEN=1 ctest -R GoldenImage`) and commit the new file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bitmap_image.h"
#include "engine/display.h"
#include "engine/frame_clock.h"
#include "engine/text.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

// These are the palette indices SetTestPalette gives white and purple.
constexpr uint8_t WHITE = 1;
constexpr uint8_t PURPLE = 2;

// A palette of greys with white and purple at known places, so the text colours map there.
void SetTestPalette() {
  PaletteEntry table[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t grey = static_cast<uint8_t>(i / 2);
    table[i] = PaletteEntry{grey, grey, grey, PC_NOCOLLAPSE};
  }
  table[WHITE] = PaletteEntry{255, 255, 255, PC_NOCOLLAPSE};
  table[PURPLE] = PaletteEntry{128, 0, 128, PC_NOCOLLAPSE};
  SetDisplayPalette(table);
}

// Reads one index from the visible surface, stepping rows by its pitch.
uint8_t At(int32_t x, int32_t y) {
  return primary_surface->pixels[static_cast<size_t>(y) * primary_surface->pitch + x];
}

TEST(Text, NearestColourFollowsThePaletteInForce) {
  FreshDisplay();
  SetTestPalette();
  EXPECT_EQ(NearestPaletteIndex(TEXT_SHADOW_COLOUR), WHITE);
  EXPECT_EQ(NearestPaletteIndex(TEXT_COLOUR), PURPLE);
  EXPECT_EQ(NearestPaletteIndex(0x000000), 0);
  // Indices 20 and 21 both hold grey 10, and the lower one is returned.
  EXPECT_EQ(NearestPaletteIndex(0x0A0A0A), 20);  // grey 10 sits at index 20
  PaletteEntry changed[256];
  std::memcpy(changed, palette_entries, sizeof(changed));
  changed[PURPLE] = PaletteEntry{0, 0, 0, 0};
  changed[77] = PaletteEntry{130, 0, 126, 0};
  SetDisplayPalette(changed);
  // Once the palette changes, TEXT_COLOUR maps to 77 ({130, 0, 126}) instead, so the lookup uses
  // the palette in force and not an earlier result.
  EXPECT_EQ(NearestPaletteIndex(TEXT_COLOUR), 77);
}

// The longest texts of the screens must fit the places they are drawn at.
TEST(Text, FontSizeFitsTheScreensLongestTexts) {
  FreshDisplay();
  ASSERT_TRUE(platform::FontOpen());
  const struct {
    const char* text;
    int32_t x;
    int32_t limit;
  } cases[] = {
      {"Loyalty (30% - 90%): 90", 50, 220},
      {"Press Numpad 4 for Resist STD + 10 ($1600)", 300, 600},
  };
  for (const auto& c : cases) {
    const int32_t width = platform::TextWidth(c.text);
    EXPECT_GT(width, 0);
    // The shadow sits one pixel to the right, so the text reaches x + 1 + width.
    EXPECT_LE(c.x + 1 + width, c.limit) << c.text << " is " << width << " pixels wide";
  }
}

TEST(Text, ShadowTextIsWhiteOnePixelDownRightUnderPurple) {
  FreshDisplay();
  SetTestPalette();
  FillArea(0, 800, 0, 600, 50);
  // The whole surface is first set to grey index 50, so any pixel that is not 50 was written by
  // the text.
  DrawShadowText("Money: ", "3000", 10, 20);

  platform::TextMask mask;
  ASSERT_TRUE(platform::RenderText("Money: 3000", mask));
  ASSERT_GT(mask.width, 0);
  size_t purple = 0;
  for (int32_t y = 0; y < 80; ++y) {
    for (int32_t x = 0; x < 300; ++x) {
      auto covered = [&](int32_t left, int32_t top) {
        const int32_t mx = x - left, my = y - top;
        return mx >= 0 && my >= 0 && mx < mask.width && my < mask.height &&
               mask.bits[static_cast<size_t>(my) * mask.width + mx] != 0;
      };
      // Where the text mask at (10, 20) covers a pixel it shows purple, even over the shadow.
      // Otherwise the mask shifted to (11, 21) gives white. Everything else stays 50.
      const uint8_t expected = covered(10, 20) ? PURPLE : covered(11, 21) ? WHITE : 50;
      ASSERT_EQ(At(x, y), expected) << x << "," << y;
      purple += expected == PURPLE;
    }
  }
  // Requiring more than 30 purple pixels keeps the test from passing on an empty mask.
  EXPECT_GT(purple, 30u);
}

TEST(Text, EmptyTextPaintsNothingAndEdgesClip) {
  FreshDisplay();
  SetTestPalette();
  const std::vector<uint8_t> before = primary_surface->pixels;
  // Both overloads of DrawShadowText, given only empty strings, must leave the surface as it was.
  DrawShadowText("", "", "", 10, 20);
  DrawShadowText("", "", 10, 20);
  EXPECT_EQ(DrawGdiText("", 10, 20, TEXT_COLOUR, primary_surface), 1);
  EXPECT_EQ(primary_surface->pixels, before);

  // Text reaching past every edge is cut at the edges: what lies on the surface is drawn, and
  // nothing outside the text's own box changes (no row wraps round into the next).
  platform::TextMask mask;
  ASSERT_TRUE(platform::RenderText("Wide text here", mask));
  const struct {
    int32_t x, y;
    bool shows;
  } cases[] = {{790, 595, true}, {-30, -8, true}, {-5000, 100, false}};
  // At (790, 595) and (-30, -8) part of the text is on the surface. At -5000 none of it is, yet
  // the call still returns 1. Any changed pixel outside the text's box fails the test.
  for (const auto& c : cases) {
    FillArea(0, 800, 0, 600, 50);
    EXPECT_EQ(DrawGdiText("Wide text here", c.x, c.y, TEXT_COLOUR, primary_surface), 1);
    size_t inside = 0;
    for (int32_t y = 0; y < 600; ++y) {
      for (int32_t x = 0; x < 800; ++x) {
        if (At(x, y) == 50) continue;
        const bool in_box = x >= c.x && x < c.x + mask.width && y >= c.y && y < c.y + mask.height;
        ASSERT_TRUE(in_box) << "text at " << c.x << "," << c.y << " drew at " << x << "," << y;
        ++inside;
      }
    }
    EXPECT_EQ(inside > 0, c.shows) << "text at " << c.x << "," << c.y;
  }
  // A null surface or null text returns 0.
  EXPECT_EQ(DrawGdiText("x", 0, 0, TEXT_COLOUR, nullptr), 0);
  EXPECT_EQ(DrawGdiText(nullptr, 0, 0, TEXT_COLOUR, primary_surface), 0);
}

TEST(Text, LockedSurfaceRefusesText) {
  FreshDisplay();
  LockPrimarySurface();
  const std::vector<uint8_t> before = primary_surface->pixels;
  // While the visible surface is locked, text is refused with 0 and no pixel changes.
  EXPECT_EQ(DrawGdiText("Money", 10, 10, TEXT_COLOUR, primary_surface), 0);
  EXPECT_EQ(primary_surface->pixels, before);
  UnlockPrimarySurface();
}

TEST(Text, FontIsOpenedFromTheWorkingFolderOnFirstUse) {
  // The test runs only when the font file is present in the working folder. After CloseFont,
  // drawing must open the font again.
  if (!std::filesystem::exists(TEXT_FONT_FILE)) GTEST_SKIP() << "not run in the data folder";
  FreshDisplay();
  platform::CloseFont();
  EXPECT_EQ(DrawGdiText("Money", 10, 10, 0xFFFFFF, primary_surface), 1);
  EXPECT_TRUE(platform::FontOpen());
}

std::string GoldenPath() {
  // The path is built from the source folder fixed at build time, not from the working folder.
  return std::string(CORVELLAN_TEST_SOURCE_DIR) + "/golden/shadow_text.pgm";
}

TEST(GoldenImage, PictureWithShadowTextMatchesTheStoredCapture) {
  platform::HeadlessBackend& backend = FreshDisplay();
  // A picture of diagonal grey bands in the test palette.
  UnloadBitmapFile(shared_picture);
  shared_picture.info_header.biWidth = 800;
  shared_picture.info_header.biHeight = 600;
  shared_picture.info_header.biBitCount = 8;
  shared_picture.pixels.reset(new uint8_t[800 * 600]);
  for (int32_t y = 0; y < 600; ++y) {
    for (int32_t x = 0; x < 800; ++x)
      shared_picture.pixels[y * 800 + x] = static_cast<uint8_t>(100 + (x + y) / 8 % 50);
  }
  SetTestPalette();
  // The picture is given the test palette, so its bands and the text colours use the same table.
  std::memcpy(shared_picture.palette, palette_entries, sizeof(shared_picture.palette));
  ShowPicture(nullptr);
  DrawShadowText("Money: ", "3000", 10, 4);
  DrawShadowText("Loyalty (30% - 90%): ", "90", "", 10, 20);

  std::vector<uint8_t> pixels, palette;
  int32_t width = 0, height = 0;
  ASSERT_TRUE(backend.CaptureIndexed(pixels, palette, &width, &height));
  ASSERT_EQ(width, 800);
  std::string crop;
  // The width is checked to be 800 above, so row y starts at y * 800 in the capture. The first 200
  // bytes of each of the top 40 rows make up the crop.
  for (int32_t y = 0; y < 40; ++y) crop.append(reinterpret_cast<char*>(&pixels[y * 800]), 200);
  // P5 is binary greyscale with a maximum of 255, so the stored bytes are the palette indices
  // themselves.
  const std::string header = "P5\n200 40\n255\n";

  const char* update = std::getenv("CORVELLAN_UPDATE_GOLDEN");
  // The update run writes the file and then reports a skip rather than a pass, since it compares
  // nothing.
  if (update && std::string(update) == "1") {
    std::ofstream(GoldenPath(), std::ios::binary) << header << crop;
    GTEST_SKIP() << "golden image written to " << GoldenPath();
  }
  std::ifstream file(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(file) << "missing " << GoldenPath() << "; run with CORVELLAN_UPDATE_GOLDEN=1";
  std::stringstream stored;
  stored << file.rdbuf();
  // The header is checked first so that a file of another size or format fails plainly before the
  // pixel count.
  ASSERT_EQ(stored.str().substr(0, header.size()), header);
  const std::string golden = stored.str().substr(header.size());
  ASSERT_EQ(golden.size(), crop.size());
  int differing = 0;
  for (size_t i = 0; i < crop.size(); ++i) differing += golden[i] != crop[i];
  EXPECT_EQ(differing, 0) << "pixels differ from " << GoldenPath()
                          << " (CORVELLAN_UPDATE_GOLDEN=1 rewrites it after a wanted change)";
}

TEST(FrameClock, WaitReturnsOnceTheMillisecondsHavePassed) {
  platform::HeadlessBackend& backend = FreshHeadless();
  // The headless backend's tick counter starts at 1000 here.
  backend.tick_base = 1000;
  const uint32_t start = StartClock();
  EXPECT_EQ(clock_start, start);
  EXPECT_LT(WaitClock(0) - start, 2u);

  StartClock();
  platform::Idle(25);
  const uint64_t before = backend.now_ms;
  // 25 ms have already passed after the Idle call, so a 20 ms wait returns at once and the backend
  // clock moves at most 2 ms.
  EXPECT_GE(WaitClock(20) - clock_start, 25u);
  EXPECT_LE(backend.now_ms - before, 2u);  // no further wait

  StartClock();
  const uint32_t end = WaitClock(20);
  EXPECT_GE(end - clock_start, 20u);
  EXPECT_LE(end - clock_start, 22u);
}

TEST(FrameClock, WaitCountsAcrossTheWrapOfTheTickCounter) {
  platform::HeadlessBackend& backend = FreshHeadless();
  // 4294967290 is 2^32 - 6, so twenty ticks later the counter wraps round to 14.
  backend.tick_base = 4294967290u;  // six ticks before the wrap
  EXPECT_EQ(StartClock(), 4294967290u);
  platform::Idle(20);
  // GetClock gives the raw tick count after the wrap, 14.
  EXPECT_EQ(GetClock(), 14u);
  const uint64_t before = backend.now_ms;
  // The elapsed time is taken with unsigned subtraction: 14 - 4294967290 wraps to 20, so the wait
  // sees its 20 ms as already passed.
  WaitClock(20);
  EXPECT_LE(backend.now_ms - before, 2u);

  StartClock();
  const uint32_t end = WaitClock(20);
  // The difference is cast back to uint32_t so it wraps the same way the clock's own subtraction
  // does.
  EXPECT_GE(static_cast<uint32_t>(end - clock_start), 20u);
  EXPECT_LE(static_cast<uint32_t>(end - clock_start), 22u);
}

}  // namespace
