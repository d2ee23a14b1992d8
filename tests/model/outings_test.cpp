/*
 * Tests of sending hoes out and taking them back. ScriptRand replaces the random source with a
 * fixed list, so each case fixes the outing's length draw and then its infection draw, in that
 * order. SetSeconds sets the headless backend's clock in milliseconds. SendHoeOut draws, sets the
 * outing and books its income into total_income at once. UpdateOutings, called each frame, brings
 * back every owned hoe whose minutes have passed, adds her income to the pimp's money and sets the
 * status message. The pimp and status_message are shared globals, reset in SetUp.
 */
#include "model/outings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "support/test_support.h"

namespace {

class OutingsTest : public testing::Test {
 protected:
  void SetUp() override {
    backend_ = &FreshHeadless();
    pimp = Pimp();
    // A single space is the idle message; the tests check that it stays so until someone comes
    // back.
    status_message = " ";
  }
  // The default source comes back, so that later tests do not draw from a finished script.
  void TearDown() override { platform::SetRandSource(nullptr); }

  // Rand() gives these values in turn; a draw past their end fails the test.
  void ScriptRand(std::vector<int> values) {
    // Shared so that the lambda kept by the platform and the fixture see the same list and the
    // same count.
    auto draws = std::make_shared<std::vector<int>>(std::move(values));
    // A fresh counter for each script, so DrawsTaken counts only the current one.
    draws_taken_ = std::make_shared<size_t>(0);
    auto taken = draws_taken_;
    platform::SetRandSource([draws, taken]() {
      if (*taken >= draws->size()) {
        ADD_FAILURE() << "unexpected rand() draw";
        // The failure is recorded, but 0 still keeps the code under test running.
        return 0;
      }
      return (*draws)[(*taken)++];
    });
  }
  size_t DrawsTaken() const { return draws_taken_ ? *draws_taken_ : 0; }

  void SetSeconds(uint64_t seconds, uint64_t extra_ms = 0) {
    backend_->now_ms = seconds * 1000 + extra_ms;
  }

  platform::HeadlessBackend* backend_ = nullptr;
  std::shared_ptr<size_t> draws_taken_;
};

// With a resistance of 50 or 100, only the draws 0 to 7 infect, so 40 is clean for both.
constexpr int CLEAN_DRAW = 40;  // 41 of 50 (or of 100): no STD

TEST_F(OutingsTest, OutingLastsFromMinToMaxTimeOut) {
  struct Case {
    int time_out_upgrades;
    int draw;
    int32_t minutes;
  };
  // The minutes are min + draw % (max - min + 1). A new hoe has 1 to 3, so 32767 % 3 = 1 gives 2.
  // One upgrade gives 2 to 4 (draw 2 gives 4); seven give 8 to 10.
  const Case cases[] = {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {0, 32767, 2},
                        {1, 0, 2}, {1, 2, 4}, {7, 2, 10}};
  for (const Case& c : cases) {
    Hoe hoe(0);
    for (int i = 0; i < c.time_out_upgrades; ++i) hoe.UpgradeTimeOut();
    ScriptRand({c.draw, CLEAN_DRAW});
    SendHoeOut(hoe);
    EXPECT_EQ(hoe.outing_minutes, c.minutes) << "draw " << c.draw;
    EXPECT_TRUE(hoe.is_out);
  }
}

TEST_F(OutingsTest, IncomeIsFiftyPlusSquaredMinutesTimesRateTimesFactors) {
  struct Case {
    const char* name;
    int length_draw;
    int infection_draw;
    bool maxed;
    int32_t income;
  };
  const Case cases[] = {
      {"one minute", 0, CLEAN_DRAW, false, 52},
      {"two minutes", 1, CLEAN_DRAW, false, 60},
      {"three minutes", 2, CLEAN_DRAW, false, 74},
      {"three minutes, AIDS caught on the way", 2, 0, false, 53},
      {"ten minutes with every upgrade", 2, CLEAN_DRAW, true, 81050},
  };
  for (const Case& c : cases) {
    Hoe hoe(0);
    if (c.maxed) {
      for (int i = 0; i < 7; ++i) hoe.UpgradeTimeOut();
      for (int i = 0; i < 9; ++i) hoe.UpgradeRate();
      for (int i = 0; i < 6; ++i) hoe.UpgradeLoyalty();
      for (int i = 0; i < 5; ++i) hoe.UpgradeResist();
    }
    // The length is drawn first, then the infection; swapping the two would change every case.
    ScriptRand({c.length_draw, c.infection_draw});
    SendHoeOut(hoe);
    EXPECT_EQ(hoe.outing_income, c.income) << c.name;
    EXPECT_EQ(hoe.total_income, c.income) << c.name;
  }
}

TEST_F(OutingsTest, InfectionDrawPicksTheStd) {
  struct Case {
    int32_t resist;
    int draw;
    int32_t code;
    const char* name;
  };
  // The draw is taken modulo the resistance: 50 acts as 0 (AIDS) and 107 of 100 as 7 (HERPES).
  // Remainders 0, 1, 2–3, 4–5 and 6–7 pick codes 1 to 5; anything from 8 up is clean.
  const Case cases[] = {
      {50, 0, 1, "AIDS"},      {50, 1, 2, "SIPHILIS"},  {50, 2, 3, "GONORRHEA"},
      {50, 3, 3, "GONORRHEA"}, {50, 4, 4, "CHLAMYDIA"}, {50, 5, 4, "CHLAMYDIA"},
      {50, 6, 5, "HERPES"},    {50, 7, 5, "HERPES"},    {50, 8, 0, ""},
      {50, 49, 0, ""},         {50, 50, 1, "AIDS"},     {100, 58, 0, ""},
      {100, 107, 5, "HERPES"},
  };
  for (const Case& c : cases) {
    Hoe hoe(0);
    hoe.std_resist = c.resist;
    ScriptRand({c.draw});
    InfectHoe(hoe);
    EXPECT_EQ(hoe.std_code, c.code) << "draw " << c.draw << " of " << c.resist;
    EXPECT_EQ(hoe.std_name, c.name);
    EXPECT_EQ(hoe.std_factor < 1.0f, c.code != 0);
  }
}

TEST_F(OutingsTest, EightDrawsInEveryResistanceInfect) {
  for (int32_t resist : {50, 100}) {
    int infected = 0;
    // Eight infecting remainders out of the resistance: 8 of 50, then 8 of 100 after every resist
    // upgrade.
    for (int draw = 0; draw < resist; ++draw) {
      Hoe hoe(0);
      hoe.std_resist = resist;
      ScriptRand({draw});
      InfectHoe(hoe);
      if (hoe.std_code != 0) ++infected;
    }
    EXPECT_EQ(infected, 8) << "resistance " << resist;
  }
}

TEST_F(OutingsTest, OnceInfectedSheIsNeverDrawnForAgain) {
  Hoe& hoe = pimp.hoes[0];
  hoe.std_code = 2;
  hoe.std_name = hoe.StdForCode(2);
  hoe.CureStd();
  // A code other than 0, even when cured, skips the infection draw, so only one value is taken.
  ScriptRand({0});  // only the length is drawn
  SendHoeOut(hoe);
  EXPECT_EQ(DrawsTaken(), 1u);
  EXPECT_EQ(hoe.std_code, 2);
  EXPECT_EQ(hoe.std_factor, 1.0f);

  SetSeconds(60);
  UpdateOutings();
  // Paid at the full rate, since the cure set the factor back to 1.
  EXPECT_EQ(status_message, "Lorissa is back! +$52");
}

TEST_F(OutingsTest, SheIsBackOnceHerMinutesHavePassedAndPaysThen) {
  SetSeconds(0);
  ScriptRand({0, CLEAN_DRAW});
  SendHoeOut(pimp.hoes[0]);
  // The income is booked to total_income when she is sent, but money only when she returns.
  EXPECT_EQ(pimp.hoes[0].total_income, 52);
  EXPECT_EQ(pimp.money, 3000);

  // At 59.999 s her one minute has not yet passed.
  SetSeconds(59, 999);
  UpdateOutings();
  EXPECT_TRUE(pimp.hoes[0].is_out);
  EXPECT_EQ(pimp.money, 3000);
  EXPECT_EQ(status_message, " ");

  SetSeconds(60);
  UpdateOutings();
  EXPECT_FALSE(pimp.hoes[0].is_out);
  EXPECT_EQ(pimp.money, 3052);
  EXPECT_EQ(status_message, "Lorissa is back! +$52");

  // Paid once only.
  SetSeconds(600);
  UpdateOutings();
  EXPECT_EQ(pimp.money, 3052);
}

TEST_F(OutingsTest, TwoBackInOneFramePayBothAndTheLaterOneSpeaks) {
  pimp.hoe_count = 2;
  SetSeconds(0);
  // Two draws per hoe, length then infection, including the hoe that is not owned.
  ScriptRand({0, CLEAN_DRAW, 2, 0, 0, CLEAN_DRAW});
  SendHoeOut(pimp.hoes[0]);  // 1 minute, clean: 52
  SendHoeOut(pimp.hoes[1]);  // 3 minutes, AIDS: 53
  SendHoeOut(pimp.hoes[2]);  // not owned: never looked at
  SetSeconds(180);
  UpdateOutings();
  EXPECT_EQ(pimp.money, 3000 + 52 + 53);
  // Both are paid, but the later hoe's message overwrites the earlier one.
  EXPECT_EQ(status_message, "Tamberly has AIDS! She only brought in $53");
  EXPECT_FALSE(pimp.hoes[0].is_out);
  EXPECT_FALSE(pimp.hoes[1].is_out);
  // With hoe_count 2, UpdateOutings leaves the third hoe alone, so she stays out.
  EXPECT_TRUE(pimp.hoes[2].is_out);
}

TEST_F(OutingsTest, MoneyAndTotalsSaturateInsteadOfWrapping) {
  // Both sums stop at INT32_MAX instead of wrapping negative.
  pimp.money = INT32_MAX - 10;
  pimp.hoes[0].total_income = INT32_MAX - 10;
  SetSeconds(0);
  ScriptRand({0, CLEAN_DRAW});
  SendHoeOut(pimp.hoes[0]);
  EXPECT_EQ(pimp.hoes[0].total_income, INT32_MAX);
  SetSeconds(60);
  UpdateOutings();
  EXPECT_EQ(pimp.money, INT32_MAX);
}

}  // namespace
