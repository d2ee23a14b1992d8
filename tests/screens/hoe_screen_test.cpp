/*
 * Tests the single-hoe screen on the headless fixture. Keys are held before the screen runs, and
 * Run drives ShowHoeScreen until it returns to the town or the time limit is reached. Afterwards
 * the test checks the hoe record, the status line, the money and how many scripted random draws
 * were used. A parameterised case covers Enter, Space and both keys together, and plain cases
 * cover unrelated keys, the drawn text band and hoe numbers outside the roster.
 */
#include "screens/hoe_screen.h"

#include "engine/display.h"
#include "platform/platform.h"
#include "screen_fixture.h"

using platform::VK_F1;
using platform::VK_RETURN;
using platform::VK_SPACE;

namespace {

// One key set to try: `keys` are held before the screen starts, and `sent_out` says whether the
// first hoe must end up out.
struct HoeKeyCase {
  // gtest uses PrintTo when it reports a parameter, so a failing case is shown by its name.
  friend void PrintTo(const HoeKeyCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::vector<int> keys;
  bool sent_out;
};

class HoeScreenTest : public ScreenTest, public testing::WithParamInterface<HoeKeyCase> {};

TEST_P(HoeScreenTest, EnterSendsHerOutAndSpaceLeavesHerBe) {
  const HoeKeyCase& c = GetParam();
  // Outing of 1 + 1 minutes, infection draw 41 of 50: she stays clean.
  ScriptRand({1, 40});
  // Pressed before Run, so the keys are already down at the screen's first poll.
  for (int vk : c.keys) backend_->Press(vk);
  ASSERT_TRUE(Run([] { ShowHoeScreen(1); }));

  const Hoe& lorissa = pimp.hoes[0];
  EXPECT_EQ(screen_seen_, ScreenId::Hoe);
  EXPECT_EQ(current_screen, ScreenId::Town);
  // The "Both" case expects true, so Enter takes effect even while Space is also held.
  EXPECT_EQ(lorissa.is_out, c.sent_out);
  if (c.sent_out) {
    EXPECT_EQ(status_message, "Lorissa will be gone for 2 minutes.");
    EXPECT_EQ(lorissa.total_income, 60);
  } else {
    EXPECT_EQ(status_message, " ");
    // Leaving with Space must not consume either scripted draw.
    EXPECT_EQ(DrawsTaken(), 0u);
  }
  EXPECT_EQ(pimp.money, 3000);  // paid only when she is back
}

INSTANTIATE_TEST_SUITE_P(Keys, HoeScreenTest,
                         testing::Values(HoeKeyCase{"Enter", {VK_RETURN}, true},
                                         HoeKeyCase{"Space", {VK_SPACE}, false},
                                         HoeKeyCase{"Both", {VK_RETURN, VK_SPACE}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using HoeScreenPlainTest = ScreenTest;

// None of F1, Escape or Numpad 0 may close the screen. Space arrives only at touch 200, so
// reaching at least 200 touches shows the screen kept polling until then.
TEST_F(HoeScreenPlainTest, OtherKeysLeaveTheScreenWaiting) {
  Press({VK_F1, platform::VK_ESCAPE, platform::VK_NUMPAD0});
  At(200, VK_SPACE, true);
  ASSERT_TRUE(Run([] { ShowHoeScreen(1); }));
  EXPECT_GE(touches_, 200u);
  EXPECT_FALSE(pimp.hoes[0].is_out);
  EXPECT_EQ(status_message, " ");
}

TEST_F(HoeScreenPlainTest, ShowsTheFirstHoesFiguresOverTheLastFrame) {
  // Blacks out the whole 800 by 600 surface first, so any ink in the captured band was drawn by
  // the screen.
  FillArea(0, 800, 0, 600, 0);
  Press({VK_SPACE});
  ASSERT_TRUE(Run([] { ShowHoeScreen(1); }));
  // Captured before Expected, because Expected draws over the same live surface.
  Block shown = Capture(0, 480, 800, 600);
  Block expected = Expected({{"Hoe Name: ", "Lorissa", "", 50, 500},
                             {"Rate ($3 - $30): ", "3", "", 50, 520},
                             {"Loyalty (30% - 90%): ", "30", "", 50, 540},
                             {"Current STD: ", "", "", 50, 560},
                             {"STD Resist (50-100): ", "50", "", 220, 500},
                             {"Total Income: ", "0", "", 220, 520},
                             {"Min Time Out: ", "1", "", 220, 540},
                             {"Max Time Out: ", "3", "", 220, 560},
                             {"Press ENTER to go out, SPACE to quit", " ", "", 100, 580}},
                            0, 480, 800, 600);
  EXPECT_TRUE(shown == expected);
  // Rules out a match between two blank blocks.
  EXPECT_TRUE(HasInk(shown));
}

TEST_F(HoeScreenPlainTest, HoeNumbersOutsideTheRosterShowNothing) {
  Press({VK_RETURN});
  // Enter stays held through all three runs, and no hoe may be sent out by any of them.
  for (int32_t n : {0, 11, -1}) {
    ASSERT_TRUE(Run([n] { ShowHoeScreen(n); }));
  }
  for (const Hoe& hoe : pimp.hoes) EXPECT_FALSE(hoe.is_out);
  EXPECT_EQ(status_message, " ");
}

}  // namespace
