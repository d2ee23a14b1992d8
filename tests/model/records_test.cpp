/*
 * Checks the starting records and the arithmetic on them: a fresh Pimp with his ten named hoes,
 * the process-wide objects, the bare decimal texts shown on screen, the upgrades with their
 * doubling prices, the STD table and cure, and SaturatingAdd. Floats are compared by bit pattern
 * where rounding matters, because the loyalty steps are held as floats rounded from doubles.
 */
#include "model/records.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <vector>

#include "shell/game.h"

namespace {

TEST(RecordsTest, NewPimpHoldsTheStartingFiguresAndTenNamedHoes) {
  Pimp fresh;
  EXPECT_EQ(fresh.name, "Kasso-J");
  EXPECT_EQ(fresh.money, 3000);
  EXPECT_EQ(fresh.crack_rocks, 3);
  // Ten hoes exist, but only the first is owned at the start.
  EXPECT_EQ(fresh.GetHoeCount(), 1);
  const std::vector<std::string> names = {"Lorissa", "Tamberly", "Zinnia",  "Opaline", "Marquette",
                                          "Delphy",  "Kirrin",   "Averine", "Solenne", "Bettany"};
  ASSERT_EQ(fresh.hoes.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const Hoe& hoe = fresh.hoes[i];
    EXPECT_EQ(hoe.name, names[i]);
    EXPECT_EQ(hoe.std_name, "");
    // The exact bits, the same as the first loyalty step checked below.
    EXPECT_EQ(std::bit_cast<uint32_t>(hoe.loyalty), 0x3E99999Au);
    EXPECT_EQ(hoe.std_factor, 1.0f);
    EXPECT_FALSE(hoe.is_out);
  }
}

TEST(RecordsTest, ProcessObjectsStartAsTheGameExpects) {
  // Nothing in this test program changes these before they are looked at here.
  EXPECT_EQ(default_hoe_names[0], "Lorissa");
  EXPECT_EQ(pimp.hoes[9].name, "Bettany");
  // The debug log is opened by the game's run, in its data folder, not by the process object.
  EXPECT_FALSE(debug_log.is_open());
}

TEST(RecordsTest, NewHoeTextsAreBareDecimals) {
  Hoe hoe(0);
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {hoe.LoyaltyPercentText(), "30"}, {hoe.MinTimeOutText(), "1"},
      {hoe.MaxTimeOutText(), "3"},      {hoe.RateText(), "3"},
      {hoe.StdResistText(), "50"},      {hoe.TotalIncomeText(), "0"},
      {hoe.CrackWorthText(1), "2000"},  {hoe.TimeOutPriceText(), "200"},
      {hoe.RatePriceText(), "1000"},    {hoe.LoyaltyPriceText(), "500"},
      {hoe.ResistPriceText(), "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);

  Pimp broke;
  broke.money = -250;
  broke.crack_rocks = 0;
  // Negative money keeps its sign and gets no grouping.
  EXPECT_EQ(broke.MoneyText(), "-250");
  EXPECT_EQ(broke.CrackRocksText(), "0");
  EXPECT_EQ(Pimp().MoneyText(), "3000");
  // The most negative int32 is still written in full.
  EXPECT_EQ(DecimalText(INT32_MIN), "-2147483648");
}

TEST(RecordsTest, LoyaltyStepsAreDoublesRoundedToFloat) {
  // Six steps; the last lies just above the double 0.9, which is what stops the shop there.
  const uint32_t bits[] = {0x3E99999A, 0x3ECCCCCD, 0x3F000000, 0x3F19999A,
                           0x3F333334, 0x3F4CCCCE, 0x3F666668};
  const char* percents[] = {"30", "40", "50", "60", "70", "80", "90"};
  Hoe hoe(0);
  // Seven values for six upgrades: the start value and each step after it.
  for (int step = 0; step <= 6; ++step) {
    EXPECT_EQ(std::bit_cast<uint32_t>(hoe.loyalty), bits[step]) << "after " << step;
    EXPECT_EQ(hoe.LoyaltyPercentText(), percents[step]);
    if (step < 6) hoe.UpgradeLoyalty();
  }
  EXPECT_GT(static_cast<double>(hoe.loyalty), 0.9);
  // 500 doubled six times is 32000.
  EXPECT_EQ(hoe.loyalty_price, 32000);
}

TEST(RecordsTest, UpgradesRaiseTheirFieldAndDoubleTheirPrice) {
  Hoe hoe(0);
  hoe.UpgradeTimeOut();
  // One upgrade raises both ends by 1 and doubles the price from 200 to 400.
  EXPECT_EQ(hoe.min_time_out, 2);
  EXPECT_EQ(hoe.max_time_out, 4);
  EXPECT_EQ(hoe.time_out_price, 400);

  // The last upgrade each kind allows within the shop's limits, and the price it costs.
  Hoe maxed(1);
  int32_t last_time_out = 0, last_rate = 0, last_resist = 0;
  // The comma operator records the price before each upgrade, so last_* holds what the final
  // upgrade cost: 200·2⁶ = 12800, 1000·2⁸ = 256000 and 100·2⁴ = 1600.
  for (int i = 0; i < 7; ++i) last_time_out = maxed.time_out_price, maxed.UpgradeTimeOut();
  for (int i = 0; i < 9; ++i) last_rate = maxed.rate_price, maxed.UpgradeRate();
  for (int i = 0; i < 5; ++i) last_resist = maxed.resist_price, maxed.UpgradeResist();
  EXPECT_EQ(last_time_out, 12800);
  EXPECT_EQ(last_rate, 256000);
  EXPECT_EQ(last_resist, 1600);
  EXPECT_EQ(maxed.min_time_out, 8);
  EXPECT_EQ(maxed.max_time_out, 10);
  // The rate goes from 3 to 30 in steps of 3, and the resistance from 50 to 100 in steps of 10.
  EXPECT_EQ(maxed.rate, 30);
  EXPECT_EQ(maxed.std_resist, 100);
}

TEST(RecordsTest, StdTableSetsNameAndFactor) {
  struct Case {
    int32_t code;
    const char* name;
    uint32_t factor_bits;
  };
  const Case cases[] = {
      {1, "AIDS", 0x3E19999A},      {2, "SIPHILIS", 0x3E99999A}, {3, "GONORRHEA", 0x3F000000},
      {4, "CHLAMYDIA", 0x3F333333}, {5, "HERPES", 0x3F666666},
  };
  for (const Case& c : cases) {
    Hoe hoe(0);
    EXPECT_EQ(hoe.StdForCode(c.code), c.name);
    EXPECT_EQ(std::bit_cast<uint32_t>(hoe.std_factor), c.factor_bits) << c.name;
  }
  // Codes outside 1 to 5 give an empty name and leave the factor as it was.
  for (int32_t other : {0, 6, -1}) {
    Hoe hoe(0);
    hoe.std_factor = 0.5f;
    EXPECT_EQ(hoe.StdForCode(other), "");
    EXPECT_EQ(hoe.std_factor, 0.5f);
  }
}

// Only the name and factor are reset. The kept code is what stops outings from drawing an
// infection for her again.
TEST(RecordsTest, CureKeepsTheStdCode) {
  Hoe hoe(0);
  hoe.std_code = 3;
  hoe.std_name = hoe.StdForCode(3);
  hoe.CureStd();
  EXPECT_EQ(hoe.std_code, 3);
  EXPECT_EQ(hoe.std_factor, 1.0f);
  EXPECT_EQ(hoe.std_name, "");
}

TEST(RecordsTest, SaturatingAddStopsAtTheLimits) {
  EXPECT_EQ(SaturatingAdd(3000, 52), 3052);
  EXPECT_EQ(SaturatingAdd(INT32_MAX - 10, 81050), INT32_MAX);
  EXPECT_EQ(SaturatingAdd(INT32_MIN + 5, -100), INT32_MIN);
  // Adding a negative value at the top is not clamped; only a result beyond the limits is.
  EXPECT_EQ(SaturatingAdd(INT32_MAX, -1), INT32_MAX - 1);
}

}  // namespace
