// The key cap list beside the pictures: what it accepts and what it refuses, line by line.
#include "platform/input/keycaps.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/platform.h"

namespace {

TEST(Keycaps, ReadsCapsSkippingBlankAndCommentLines) {
  std::istringstream text(
      "# picture key x y w h\n"
      "\n"
      "INTRO1.BMP RETURN 345 555 85 28\r\n"
      "  UpgradeHoes2.BMP NUMPAD4 0 0 800 600\n"
      "UpgradeHoes2.BMP F10\t10 20 30 40\n");
  std::vector<platform::KeyCap> caps;
  std::string error;
  ASSERT_TRUE(platform::ParseKeycaps(text, caps, error)) << error;
  ASSERT_EQ(caps.size(), 3u);
  EXPECT_EQ(caps[0].picture, "INTRO1.BMP");
  EXPECT_EQ(caps[0].area.vk, platform::VK_RETURN);
  EXPECT_EQ(caps[0].area.x, 345);
  EXPECT_EQ(caps[0].area.h, 28);
  EXPECT_EQ(caps[1].area.vk, platform::VK_NUMPAD4);
  EXPECT_EQ(caps[1].area.w, 800);
  EXPECT_EQ(caps[2].area.vk, platform::VK_F10);
  EXPECT_EQ(caps[2].area.y, 20);
}

TEST(Keycaps, RefusesADamagedListWholeNamingTheLine) {
  const char* bad[] = {
      "INTRO1.BMP ENTER 1 2 3 4",          // not a key name of the scripts
      "INTRO1.BMP RETURN 1 2 3",           // a number short
      "INTRO1.BMP RETURN 1 2 3 4 5",       // a word too many
      "INTRO1.BMP RETURN -1 2 3 4",        // off the picture
      "INTRO1.BMP RETURN 790 2 11 4",      // reaches past its right edge
      "INTRO1.BMP RETURN 1 590 3 11",      // and past its foot
      "INTRO1.BMP RETURN 1 2 0 4",         // empty
      "INTRO1.BMP RETURN 1 2 3x 4",        // not a number
      "INTRO1.BMP RETURN 99999999 2 3 4",  // far too large
  };
  for (const char* line : bad) {
    std::istringstream text(std::string("INTRO1.BMP RETURN 1 1 10 10\n") + line + "\n");
    std::vector<platform::KeyCap> caps;
    std::string error;
    EXPECT_FALSE(platform::ParseKeycaps(text, caps, error)) << line;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    EXPECT_TRUE(caps.empty()) << line;
  }
  std::istringstream long_line(std::string(2000, 'x') + "\n");
  std::vector<platform::KeyCap> caps;
  std::string error;
  EXPECT_FALSE(platform::ParseKeycaps(long_line, caps, error));
}

TEST(Keycaps, PictureNamesCompareWithoutCase) {
  EXPECT_TRUE(platform::SamePictureName("INTRO1.BMP", "intro1.bmp"));
  EXPECT_FALSE(platform::SamePictureName("INTRO1.BMP", "INTRO1.BMP "));
  EXPECT_FALSE(platform::SamePictureName("Hoe1.BMP", "Hoe2.BMP"));
}

}  // namespace
