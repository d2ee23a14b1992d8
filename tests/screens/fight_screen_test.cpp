/*
 * Tests the fight screen. rand() is scripted with ScriptRand, F1 to F4 pick an opponent, and
 * ShowFightScreen settles one fight before returning to the town. A table checks each opponent's
 * minimum money, stake, win or loss and crack-rock draw against the money, rocks and status
 * afterward, and requires that every scripted draw is used. Other tests check that Space is read
 * before the F keys and that the result banner lasts until Time64 has moved on by five seconds.
 */
#include "screens/fight_screen.h"

#include <climits>

#include "engine/display.h"
#include "platform/platform.h"
#include "screen_fixture.h"

using namespace platform;

namespace {

// Raw draws are scripted so that rand() % n + b gives the wanted stake, roll and crack roll.
struct FightCase {
  friend void PrintTo(const FightCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::vector<int> keys;
  int32_t money;
  std::vector<int> draws;
  int32_t money_after;
  int32_t rocks_after;
  std::string status;
};

// Draws are taken as stake, roll and crack, in that order. The minimum money is 100, 1000, 5000
// and 10000 for F1 to F4, and one dollar less is refused with no draws. Stakes add 1, 100, 1000
// and 5000 to the draw. A lost stake is halved downward: a Champ draw of 2008 gives 7008 and loses
// 3504. The lowest F key held is fought, and winnings clamp at INT32_MAX.
const FightCase FIGHTS[] = {
    {"HoboWonAtTheLeastMoney", {VK_F1}, 100, {56, 7, 1}, 157, 3, "You beat that hobo's ass. +$57"},
    {"HoboRefusedAt99", {VK_F1}, 99, {}, 99, 3, "Not enough money to fight..."},
    {"HoboStakeOfOneLost", {VK_F1}, 100, {0, 8, 1}, 100, 3, "Really? Lost to a hobo? -$0"},
    {"OddStakeHalvedDownward",
     {VK_F1},
     200,
     {6, 9, 0},
     197,
     4,
     "Really? Lost to a hobo? -$3. Scored 1 crack rock."},
    {"BouncerLostWithACrackRock",
     {VK_F2},
     1000,
     {400, 6, 0},
     750,
     4,
     "Bouncer kicked your ass... -$250. Scored 1 crack rock."},
    {"BouncerStakeNotLimitedByMoney",
     {VK_F2},
     1000,
     {999, 5, 1},
     2099,
     3,
     "Knocked the bouner out. +$1099"},
    {"BouncerRefused", {VK_F2}, 999, {}, 999, 3, "Not enough money to fight..."},
    {"RuddWonOnFour",
     {VK_F3},
     5000,
     {0, 3, 8},
     6000,
     4,
     "Fuck Rudd Malvern. +$1000. Scored 1 crack rock."},
    {"RuddLostOnFive", {VK_F3}, 5000, {4999, 4, 1}, 2001, 3, "Juuust a bit outside... -$2999"},
    {"RuddRefused", {VK_F3}, 4999, {}, 4999, 3, "Not enough money to fight..."},
    {"ChampWonOnEight",
     {VK_F4},
     10000,
     {0, 7, 10},
     15000,
     4,
     "Knocked out THA CHAMP! +$5000. Scored 1 crack rock."},
    {"ChampLost", {VK_F4}, 10000, {2008, 8, 1}, 6496, 3, "Fail. -$3504"},
    {"ChampRefused", {VK_F4}, 9999, {}, 9999, 3, "Not enough money to fight..."},
    {"LowestFKeyIsFought",
     {VK_F4, VK_F2, VK_F1},
     20000,
     {56, 0, 1},
     20057,
     3,
     "You beat that hobo's ass. +$57"},
    {"WinningsStopAtTheLargestSum",
     {VK_F1},
     INT32_MAX - 10,
     {99, 0, 1},
     INT32_MAX,
     3,
     "You beat that hobo's ass. +$100"},
};

class FightTest : public ScreenTest, public testing::WithParamInterface<FightCase> {};

TEST_P(FightTest, SettlesOneFight) {
  const FightCase& c = GetParam();
  pimp.money = c.money;
  ScriptRand(c.draws);
  for (int vk : c.keys) backend_->Press(vk);

  ASSERT_TRUE(Run([] { ShowFightScreen(); }));
  EXPECT_EQ(screen_seen_, ScreenId::Fight);
  EXPECT_EQ(current_screen, ScreenId::Town);
  // The fight takes exactly the scripted draws, so a refused fight takes none.
  EXPECT_EQ(DrawsTaken(), c.draws.size());
  EXPECT_EQ(pimp.money, c.money_after);
  EXPECT_EQ(pimp.crack_rocks, c.rocks_after);
  EXPECT_EQ(status_message, c.status);
  // A refused fight ends the visit at once, without the banner.
  if (c.draws.empty()) {
    EXPECT_LT(backend_->now_ms, 1000u);
  }
}

INSTANTIATE_TEST_SUITE_P(Fights, FightTest, testing::ValuesIn(FIGHTS),
                         [](const auto& info) { return std::string(info.param.name); });

using FightScreenTest = ScreenTest;

// With all four F keys and Space held, Space wins. No draws are scripted, money and the earlier
// status stay, and the visit ends before 1000 ms.
TEST_F(FightScreenTest, SpaceIsReadBeforeTheFKeys) {
  pimp.money = 50000;
  ScriptRand({});
  status_message = "Lorissa is back! +$52";
  Press({VK_F1, VK_F2, VK_F3, VK_F4, VK_SPACE});
  ASSERT_TRUE(Run([] { ShowFightScreen(); }));
  EXPECT_EQ(pimp.money, 50000);
  EXPECT_EQ(status_message, "Lorissa is back! +$52");
  EXPECT_LT(backend_->now_ms, 1000u);
}

// From the start of a second the banner lasts 5 seconds; from late in one, about 4.1.
class FightBannerTest : public ScreenTest, public testing::WithParamInterface<uint64_t> {};

TEST_P(FightBannerTest, StaysUntilTheSecondsCountMovedOnByFive) {
  FillArea(0, 800, 0, 600, 7);
  ScriptRand({56, 7, 1});
  backend_->now_ms = GetParam();
  const int64_t start_second = Time64();
  Press({VK_F1});
  Block corner, banner;
  on_touch_ = [&](uint64_t touch) {
    if (touch == 5) backend_->Release(VK_F1);
    // The banner reads no keys: Space cannot cut it short.
    if (backend_->now_ms >= 1500) backend_->Press(VK_SPACE);
    // The banner is captured once, at the first touch at or after 2000 ms, while it is still up.
    if (backend_->now_ms >= 2000 && banner.pixels.empty()) {
      corner = Capture(0, 0, 100, 100);
      banner = Capture(370, 295, 600, 320);
    }
  };
  ASSERT_TRUE(Run([] { ShowFightScreen(); }));

  // Time64 counts whole seconds, so both starts end in the 5000..5099 ms range. From 900 ms that
  // is about 4.1 seconds of banner.
  EXPECT_EQ(Time64() - start_second, 5);
  EXPECT_GE(backend_->now_ms, 5000u);
  EXPECT_LT(backend_->now_ms, 5100u);
  EXPECT_EQ(status_message, "You beat that hobo's ass. +$57");
  // The corner holds no ink while the banner text matches the rendering at 370,295.
  EXPECT_FALSE(HasInk(corner));
  EXPECT_TRUE(HasInk(banner));
  EXPECT_TRUE(banner == Expected({{"Fighting a Hobo", "...", "", 370, 295}}, 370, 295, 600, 320));
}

INSTANTIATE_TEST_SUITE_P(StartMs, FightBannerTest, testing::Values(0u, 900u));

}  // namespace
