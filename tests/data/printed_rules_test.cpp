// What the pictures print (names, prices, keys) agrees with the game's own rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tools/gen/game_tables.h"
#include "model/records.h"
#include "platform/platform.h"
#include "screens/buy_screen.h"
#include "screens/fight_screen.h"
#include "support/test_support.h"

namespace {

TEST(PrintedRules, HoeNamesAndPricesAreTheGames) {
  for (int i = 0; i < gen::kRosterSize; ++i)
    EXPECT_EQ(std::string(gen::kHoeNames[i]), default_hoe_names[i]);
  // "HoeK.BMP" offers what the buy screen sells while K hoes are owned.
  for (int owned = 1; owned <= 9; ++owned)
    EXPECT_EQ(gen::kHoePrices[owned - 1], HoePrice(owned)) << owned;
  EXPECT_EQ(gen::kCrownPrice, CROWN_PRICE);
  EXPECT_EQ(gen::kHoesForCrown, ROSTER_SIZE);
}

TEST(PrintedRules, UpgradeAndCrackPricesAreTheGames) {
  const Hoe hoe(0);
  EXPECT_EQ(gen::kUpgrades[0].first_price, hoe.time_out_price);
  EXPECT_EQ(gen::kUpgrades[1].first_price, hoe.rate_price);
  EXPECT_EQ(gen::kUpgrades[2].first_price, hoe.loyalty_price);
  EXPECT_EQ(gen::kUpgrades[4].first_price, hoe.resist_price);
  // A rock is worth 2000 per hoe owned: with one hoe, and after buying a second.
  Pimp p;
  EXPECT_EQ(p.hoes[0].CrackWorthText(p.hoe_count), std::to_string(gen::kCrackWorthPerHoe));
  p.hoe_count = 2;
  p.hoes[0].crack_worth += 1000;  // as the buy screen does
  EXPECT_EQ(p.hoes[0].CrackWorthText(p.hoe_count), std::to_string(2 * gen::kCrackWorthPerHoe));
}

// The fight picture's keys and minimums: one dollar short is refused, the minimum is fought.
TEST(PrintedRules, FightKeysAndMinimumsAreTheGames) {
  const int keys[] = {platform::VK_F1, platform::VK_F2, platform::VK_F3, platform::VK_F4};
  for (size_t i = 0; i < gen::kOpponents.size(); ++i) {
    const gen::Opponent& o = gen::kOpponents[i];
    SCOPED_TRACE(std::string(o.key));
    EXPECT_EQ(std::string(o.key), "F" + std::to_string(i + 1));
    for (int32_t money : {o.money_needed - 1, o.money_needed}) {
      platform::HeadlessBackend& backend = FreshDisplay();
      pimp = Pimp();
      pimp.money = money;
      status_message = " ";
      backend.Press(keys[i]);
      ShowFightScreen();
      backend.ReleaseAll();
      if (money < o.money_needed)
        EXPECT_EQ(status_message, "Not enough money to fight...");
      else
        EXPECT_NE(status_message.find("$"), std::string::npos) << status_message;
    }
  }
  pimp = Pimp();
  status_message = " ";
}

// The fight cards print each stake's range and what a loss costs. The game's own fight, its draws
// scripted, pays the low and the high end of the printed range, wraps round just above it, and
// takes half the stake on a loss.
TEST(PrintedRules, FightStakesAndHalvedLossesAreTheGames) {
  const int keys[] = {platform::VK_F1, platform::VK_F2, platform::VK_F3, platform::VK_F4};
  constexpr int WIN = 0, LOSS = 9, NO_ROCK = 1;  // raw draws: rolls of 1 and 10, no crack rock
  for (size_t i = 0; i < gen::kOpponents.size(); ++i) {
    const gen::Opponent& o = gen::kOpponents[i];
    SCOPED_TRACE(std::string(o.name));
    const int span = o.stake_high - o.stake_low;
    const struct {
      int stake_draw, roll;
      std::string ends_with;
    } cases[] = {
        {0, WIN, "+$" + std::to_string(o.stake_low)},
        {span, WIN, "+$" + std::to_string(o.stake_high)},
        {span + 1, WIN, "+$" + std::to_string(o.stake_low)},
        {0, LOSS, "-$" + std::to_string(o.stake_low / 2)},
        {span, LOSS, "-$" + std::to_string(o.stake_high / 2)},
    };
    for (const auto& c : cases) {
      platform::HeadlessBackend& backend = FreshDisplay();
      pimp = Pimp();
      pimp.money = 1000000;
      std::vector<int> draws = {c.stake_draw, c.roll, NO_ROCK};
      platform::SetRandSource([draws, n = size_t{0}]() mutable { return draws[n++ % 3]; });
      backend.Press(keys[i]);
      ShowFightScreen();
      backend.ReleaseAll();
      platform::SetRandSource(nullptr);
      ASSERT_GE(status_message.size(), c.ends_with.size());
      EXPECT_EQ(status_message.substr(status_message.size() - c.ends_with.size()), c.ends_with)
          << status_message;
    }
  }
  pimp = Pimp();
  status_message = " ";
}

}  // namespace
