// The bottom panel of the town: its frame, the player's stats and the status line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/text.h"
#include "model/records.h"
#include "screens/stats_panel.h"
#include "support/stats_lines.h"
#include "support/test_support.h"
#include "town/main_frame.h"

namespace {

class PanelTest : public testing::Test {
 protected:
  // A fresh 800 x 600 display, default player figures and a one-space status message give every
  // test the starting figures.
  void SetUp() override {
    backend_ = &FreshDisplay();
    pimp = Pimp();
    status_message = " ";
  }

  std::vector<uint8_t> Screen() const {
    std::vector<uint8_t> pixels, palette;
    int32_t width = 0, height = 0;
    backend_->CaptureIndexed(pixels, palette, &width, &height);
    return pixels;
  }
  static uint8_t At(const std::vector<uint8_t>& pixels, int x, int y) {
    // Indexes the row-major capture with the display's fixed width of 800.
    return pixels[y * 800 + x];
  }

  platform::HeadlessBackend* backend_ = nullptr;
};

TEST_F(PanelTest, FrameBandsTabAndDivider) {
  // Index 7 fills the screen first, so points the frame leaves alone read 7.
  FillArea(0, 800, 0, 600, 7);
  DrawPanelFrame();
  std::vector<uint8_t> screen = Screen();
  struct Case {
    int x, y;
    uint8_t index;
  };
  // Points on either side of each edge: the tab from x 193 to 606 above the panel, the 255 line on
  // rows 484 and 485, the 130 band to row 489, black below, and the divider from x 400 to 405.
  const Case cases[] = {
      {192, 470, 7},   {193, 464, 7},   {193, 465, 130}, {193, 470, 130}, {194, 467, 130},
      {194, 468, 0},   {604, 483, 0},   {605, 470, 130}, {606, 470, 130}, {607, 470, 7},
      {0, 483, 7},     {0, 484, 255},   {799, 485, 255}, {0, 486, 130},   {799, 489, 130},
      {0, 490, 0},     {799, 599, 0},   {399, 500, 0},   {400, 490, 255}, {401, 599, 130},
      {404, 500, 130}, {405, 500, 255}, {406, 500, 0},   {300, 486, 130}, {300, 484, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(At(screen, c.x, c.y), c.index) << "at (" << c.x << ", " << c.y << ")";
  }
}

// What the panel's lines must look like, drawn from the literal texts.
void DrawExpectedLines(const StatsFigures& figures, int x, const std::string& status) {
  // Clearing first gives the expected picture the same black background as the drawn one.
  FillArea(0, 800, 440, 600, 0);
  DrawExpectedStats(figures, x);
  DrawShadowText(status, "", 200, 467);
}

TEST_F(PanelTest, StatsAndStatusLineShowTheStartingFigures) {
  FillArea(0, 800, 440, 600, 0);
  DrawStatsPanel();
  DrawStatusLine();
  std::vector<uint8_t> shown = Screen();

  // The status line reads "STATUS: " plus the one-space message, and the stats are at x 450.
  DrawExpectedLines(StatsFigures{}, 450, "STATUS:  ");
  std::vector<uint8_t> expected = Screen();
  EXPECT_TRUE(shown == expected);
  // Something was written on each of the four rows and on the status line.
  for (int y : {467, 510, 530, 550, 570}) {
    bool ink = false;
    // Scans 16 rows down from each line's top, across x 200 to 799, for any non-zero index.
    for (int row = y; row < y + 16; ++row) {
      for (int x = 200; x < 800; ++x) ink = ink || At(shown, x, row) != 0;
    }
    EXPECT_TRUE(ink) << "row " << y;
  }
}

TEST_F(PanelTest, ShopsShowTheSameLinesAtTheirColumnAndTheStatusFollowsTheMessage) {
  // A negative balance, ten hoes and no crack are drawn at x 650, the shops' column, and must
  // match the literal texts.
  pimp.money = -40;
  pimp.hoe_count = 10;
  pimp.crack_rocks = 0;
  status_message = "Lorissa is back! +$52";
  FillArea(0, 800, 440, 600, 0);
  DrawStatsLines(650);
  DrawStatusLine();
  std::vector<uint8_t> shown = Screen();

  DrawExpectedLines({.money = -40, .hoe_count = 10, .crack_rocks = 0}, 650,
                    "STATUS: Lorissa is back! +$52");
  EXPECT_TRUE(shown == Screen());
}

}  // namespace
