// Every status message the game can write fits the status tab. Each writer runs, through the
// game's own screens and outing rules, with every hoe's name and the largest numbers its message
// can carry; the longest messages are then measured with the game's own text width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/text.h"
#include "model/outings.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "screens/buy_screen.h"
#include "screens/crack_screen.h"
#include "screens/fight_screen.h"
#include "screens/hoe_screen.h"
#include "screens/upgrade_screen.h"

using namespace platform;

namespace {

// The status line is drawn from x 200; the tab's black inside ends at x 604, its frame follows.
constexpr int32_t STATUS_X = 200;
constexpr int32_t TAB_INSIDE_RIGHT = 604;

// A hoe upgraded as far as the shop goes: the longest outings at the highest rate and loyalty.
Hoe MaxedHoe(int32_t index) {
  Hoe hoe(index);
  while (hoe.min_time_out < 8) hoe.UpgradeTimeOut();
  while (hoe.rate < 30) hoe.UpgradeRate();
  while (static_cast<double>(hoe.loyalty) < 0.9) hoe.UpgradeLoyalty();
  while (hoe.std_resist < 100) hoe.UpgradeResist();
  return hoe;
}

class StatusLineTest : public ScreenTest {
 protected:
  void Fresh(int32_t hoes, int32_t money) {
    backend_->ReleaseAll();
    pimp = Pimp();
    pimp.hoe_count = hoes;
    pimp.money = money;
    status_message = " ";
  }
  void Keep() { messages_.push_back(status_message); }
  void RunAndKeep(void (*show)()) {
    ASSERT_TRUE(Run(show));
    Keep();
  }

  std::vector<std::string> messages_;
};

// Draws: the longest outing (the third of three lengths) and, for a clean hoe, no infection.
const std::vector<int> LONGEST_OUTING = {2, 99};

TEST_F(StatusLineTest, EveryMessageTheGameWritesFitsTheTab) {
  for (int32_t n = 1; n <= ROSTER_SIZE; ++n) {
    // Back from an outing, clean or with each STD, bringing the most she can.
    for (int32_t code = 0; code <= 5; ++code) {
      Fresh(ROSTER_SIZE, 0);
      Hoe& hoe = pimp.hoes[n - 1];
      hoe = MaxedHoe(n - 1);
      if (code > 0) {
        hoe.std_code = code;
        hoe.std_name = hoe.StdForCode(code);
      }
      ScriptRand(LONGEST_OUTING);
      SendHoeOut(hoe);
      hoe.out_since -= 3600;
      UpdateOutings();
      Keep();
    }
    // Sent out for the longest outing.
    Fresh(ROSTER_SIZE, 0);
    pimp.hoes[n - 1] = MaxedHoe(n - 1);
    ScriptRand(LONGEST_OUTING);
    Press({VK_RETURN});
    ASSERT_TRUE(Run([n] { ShowHoeScreen(n); }));
    Keep();
    // Every upgrade and the cure, bought and refused; the cure of a clean hoe.
    for (int key = VK_NUMPAD0; key <= VK_NUMPAD4; ++key)
      for (int32_t money : {0, 1000000}) {
        for (bool infected : {false, true}) {
          Fresh(ROSTER_SIZE, money);
          if (infected) pimp.hoes[n - 1].std_name = pimp.hoes[n - 1].StdForCode(3);
          Press({VK_F1 + n - 1, key});
          ASSERT_TRUE(Run([] { ShowUpgradeScreen(0); }));
          Keep();
        }
      }
    // Bought: she is the new hoe, whatever her number.
    if (n >= 2) {
      Fresh(n - 1, 1000000);
      Press({VK_RETURN});
      RunAndKeep(ShowBuyScreen);
    }
  }
  // The hoe and the crown refused.
  Fresh(1, 0);
  Press({VK_RETURN});
  RunAndKeep(ShowBuyScreen);
  Fresh(ROSTER_SIZE, 0);
  Press({VK_RETURN});
  RunAndKeep(ShowBuyScreen);
  // Each fight won and lost at its largest stake, with a crack rock, and refused.
  for (int i = 0; i < 4; ++i) {
    const int largest_draw[] = {99, 999, 4999, 9999};
    for (int roll : {0, 9}) {
      Fresh(1, 1000000);
      ScriptRand({largest_draw[i], roll, 0});
      Press({VK_F1 + i});
      RunAndKeep(ShowFightScreen);
    }
  }
  Fresh(1, 0);
  Press({VK_F1});
  RunAndKeep(ShowFightScreen);
  // A rock sold at its highest worth (ten hoes), none to sell, and leaving.
  Fresh(ROSTER_SIZE, 0);
  pimp.hoes[0].crack_worth = 10000;
  Press({VK_RETURN});
  RunAndKeep(ShowCrackScreen);
  Fresh(1, 0);
  pimp.crack_rocks = 0;
  Press({VK_RETURN});
  RunAndKeep(ShowCrackScreen);
  Fresh(1, 0);
  Press({VK_SPACE});
  RunAndKeep(ShowCrackScreen);

  struct Measured {
    int32_t right;
    std::string text;
  };
  std::vector<Measured> lines;
  for (const std::string& message : messages_) {
    const std::string line = "STATUS: " + message;
    lines.push_back({STATUS_X + ShadowTextWidth(line) - 1, line});
  }
  std::sort(lines.begin(), lines.end(), [](const Measured& a, const Measured& b) {
    return a.right != b.right ? a.right > b.right : a.text < b.text;
  });
  lines.erase(std::unique(lines.begin(), lines.end(),
                          [](const Measured& a, const Measured& b) { return a.text == b.text; }),
              lines.end());
  ASSERT_GT(lines.size(), 100u);
  ASSERT_GT(lines.back().right, STATUS_X);
  std::printf(
      "[ figures  ] the longest of %zu status lines, drawn from x %d (the tab's inside "
      "ends at x %d):\n",
      lines.size(), STATUS_X, TAB_INSIDE_RIGHT);
  for (size_t i = 0; i < 8; ++i)
    std::printf("[ figures  ]   ends at x %d: %s\n", lines[i].right, lines[i].text.c_str());
  for (const Measured& line : lines) EXPECT_LE(line.right, TAB_INSIDE_RIGHT) << line.text;
}

}  // namespace
