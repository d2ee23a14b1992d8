// The overlay laid over the presented picture: nothing while the keyboard plays an ordinary
// screen, buttons for a pointer, the controller family's own glyphs for a pad, and the question;
// what lies under the pointer lit, a thick highlight with its badge over every outline, and the
// pad's buttons beside a line the game wrote that names a key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/input/input_map.h"
#include "platform/input/keycaps.h"
#include "platform/platform.h"
#include "platform/present/input_overlay.h"
#include "platform/present/view_notes.h"
#include "support/test_support.h"

namespace {

class OverlayTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshDisplay();
    platform::UseKeycapsForTests(&caps_);
    platform::NoteShownPicture("FightThugs.BMP");
    for (int vk : {platform::VK_SPACE, platform::VK_F1, platform::VK_F2}) {
      platform::NoteKeyPolled(vk, 1000);
    }
  }
  void TearDown() override { platform::UseKeycapsForTests(nullptr); }

  std::vector<uint32_t> Drawn() {
    std::vector<uint32_t> picture(800 * 600, 0xFF404040);
    platform::DrawInputOverlay(picture.data(), 800, 800, 600, 1000);
    // The window skips the overlay when it says it is empty: it must then draw nothing.
    if (platform::InputOverlayEmpty(1000)) {
      EXPECT_TRUE(Untouched(picture)) << "an overlay said to be empty drew something";
    }
    if (const char* folder = std::getenv("CORVELLAN_OVERLAY_PNGS")) {
      static int n = 0;
      platform::WritePng(std::string(folder) + "/overlay" + std::to_string(n++) + ".png", 800, 600,
                         picture);
    }
    return picture;
  }

  static bool Untouched(const std::vector<uint32_t>& picture) {
    for (uint32_t pixel : picture) {
      if (pixel != 0xFF404040) return false;
    }
    return true;
  }

  std::vector<platform::KeyCap> caps_ = {
      {"FightThugs.BMP", platform::VK_F1, 100, 100, 60, 30},
      {"FightThugs.BMP", platform::VK_F2, 300, 100, 60, 30},
  };
};

TEST_F(OverlayTest, EachDeviceSeesItsOwnPrompts) {
  EXPECT_TRUE(Untouched(Drawn())) << "the keyboard's picture is the game's own";
  EXPECT_TRUE(platform::InputOverlayEmpty(1000));

  platform::PointerMoved(5, 5, 1000);
  const std::vector<uint32_t> pointer = Drawn();
  EXPECT_FALSE(Untouched(pointer)) << "Space has no cap: a button for it";
  EXPECT_EQ(pointer[120 * 800 + 130], 0xFF404040u) << "caps are the picture's own";
  EXPECT_FALSE(platform::InputOverlayEmpty(1000));

  platform::PadButtonChanged(0, platform::PadButton::X, true, 1000);
  const std::vector<uint32_t> xbox = Drawn();
  EXPECT_NE(xbox, pointer);
  platform::PadFamilyInUse(platform::PadFamily::PlayStation);
  const std::vector<uint32_t> playstation = Drawn();
  EXPECT_NE(playstation, xbox);
  // The highlight frames F1, the first target, and nothing frames F2 that strongly.
  EXPECT_NE(xbox[97 * 800 + 130], 0xFF404040u);
  EXPECT_EQ(xbox[97 * 800 + 330], 0xFF404040u);

  const platform::EndQuestion end = {"End the game?", platform::VK_RETURN, platform::VK_SPACE};
  platform::ShowEndQuestion(&end);
  const std::vector<uint32_t> question = Drawn();
  EXPECT_NE(question[5 * 800 + 5], 0xFF404040u) << "the picture is dimmed behind the question";
  EXPECT_FALSE(platform::InputOverlayEmpty(1000));
  platform::ShowEndQuestion(nullptr);
}

TEST_F(OverlayTest, PointerHoverHighlightAndWrittenPrompts) {
  constexpr uint32_t kGrey = 0xFF404040u;
  // The mouse over F1's cap lights its frame; away from it, nothing frames it.
  platform::PointerMoved(130, 115, 1000);
  EXPECT_NE(Drawn()[98 * 800 + 130], kGrey) << "F1 lit under the pointer";
  platform::PointerMoved(5, 5, 1000);
  EXPECT_EQ(Drawn()[98 * 800 + 130], kGrey);

  // F2 right beside F1, on a pad: the highlight on F1 is four pixels thick, and F1's badge at
  // its top right corner lies over F2's outline, not under it.
  caps_[1].area.x = 162;
  platform::PadButtonChanged(0, platform::PadButton::X, true, 1000);
  const std::vector<uint32_t> pad = Drawn();
  const uint32_t highlight = pad[96 * 800 + 130];
  for (int y = 95; y <= 98; ++y) EXPECT_EQ(pad[y * 800 + 130], highlight) << "row " << y;
  EXPECT_NE(highlight, kGrey);
  const uint32_t reachable = pad[130 * 800 + 160];  // F2's outline, left side, below the badge
  EXPECT_NE(reachable, kGrey);
  EXPECT_NE(pad[102 * 800 + 160], reachable) << "the badge is cut by F2's outline";

  // A line that names Space and Enter, of which this screen reads Space: B at its left on a pad;
  // the keyboard's player reads the line as it is.
  platform::NotePromptWritten("Press ENTER to go out, SPACE to quit", 300, 400);
  const auto left_of_line = [](const std::vector<uint32_t>& picture) {
    int changed = 0;
    for (int y = 398; y < 418; ++y)
      for (int x = 250; x < 300; ++x) changed += picture[y * 800 + x] != kGrey;
    return changed;
  };
  EXPECT_GT(left_of_line(Drawn()), 40) << "B beside the line";
  platform::NoteKeyPolled(platform::VK_RETURN, 1000);
  EXPECT_GT(left_of_line(Drawn()), 80) << "A and B beside the line";
  platform::KeyboardUsed();
  EXPECT_EQ(left_of_line(Drawn()), 0);
}

}  // namespace
