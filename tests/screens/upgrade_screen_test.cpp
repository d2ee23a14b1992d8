/*
 * Tests the upgrade screen through three parameterised groups and a few plain cases. Each case
 * sets the money, the owned hoe count and one hoe's state, then holds an F key that picks a hoe
 * and keypad keys that buy. It then runs ShowUpgradeScreen(0) until the screen returns to the
 * town. Purchase cases check the money, the status text and the changed hoe. Line cases capture
 * both columns at touch 300 through on_touch_ and compare them with text drawn by Expected.
 * No-selection cases check that the hoe side stays black and nothing is bought.
 */
#include "screens/upgrade_screen.h"

#include "engine/display.h"
#include "platform/platform.h"
#include "screen_fixture.h"

using namespace platform;

namespace {

// ---- One purchase per visit: the hoe is picked with an F key, then the keypad buys. ----

struct PurchaseCase {
  // gtest prints the case by this name when reporting a parameter.
  friend void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  int32_t hoe_count;
  int32_t money;
  // Runs on the hoe at hoe_index before any key is pressed.
  std::function<void(Hoe&)> prepare;
  std::vector<int> keys;
  int32_t hoe_index;  // the hoe expected to change
  // Money left after the visit; it equals `money` when the purchase is refused.
  int32_t money_after;
  std::string status;
  // Checks the hoe at hoe_index after Run has returned.
  std::function<void(const Hoe&)> check;
};

// Used where the money and status line already say everything.
void NoCheck(const Hoe&) {}
void Clean(Hoe&) {}
// Infects a hoe with code 3 and factor 0.5. Cure cases and no-selection cases read factor 0.5 as
// "not cured" and 1.0 as "cured".
void Gonorrhea(Hoe& hoe) {
  hoe.std_code = 3;
  hoe.std_name = "GONORRHEA";
  hoe.std_factor = 0.5f;
}

const PurchaseCase PURCHASES[] = {
    {"TimeOutOnANewGame",
     1,
     3000,
     Clean,
     {VK_F1, VK_NUMPAD0},
     0,
     2800,
     "Lorissa Time Out + 1 minute!",
     [](const Hoe& h) {
       // Starting from min 1 and max 3, one Time Out upgrade raises both by one. It costs 200, so
       // 3000 becomes 2800, and the next price doubles to 400.
       EXPECT_EQ(h.min_time_out, 2);
       EXPECT_EQ(h.max_time_out, 4);
       EXPECT_EQ(h.time_out_price, 400);
     }},
    {"TimeOutShort",
     1,
     199,
     Clean,
     {VK_F1, VK_NUMPAD0},
     0,
     199,
     "Not enough money to upgrade Time Out...",
     [](const Hoe& h) { EXPECT_EQ(h.min_time_out, 1); }},
    {"RateAtExactPrice",
     1,
     1000,
     Clean,
     {VK_F1, VK_NUMPAD1},
     0,
     0,
     "Lorissa Rate + 3!",
     [](const Hoe& h) {
       // The rate rises from 3 to 6 for exactly 1000, leaving 0. The next price is 2000.
       EXPECT_EQ(h.rate, 6);
       EXPECT_EQ(h.rate_price, 2000);
     }},
    {"RateShort",
     1,
     999,
     Clean,
     {VK_F1, VK_NUMPAD1},
     0,
     999,
     "Not enough money to upgrade Rate...",
     [](const Hoe& h) { EXPECT_EQ(h.rate, 3); }},
    {"Loyalty",
     1,
     3000,
     Clean,
     {VK_F1, VK_NUMPAD2},
     0,
     2500,
     "Lorissa Loyalty + 10%!",
     [](const Hoe& h) {
       // Loyalty rises from 30% to 40% for 500, so 3000 becomes 2500. The next price is 1000.
       EXPECT_EQ(h.LoyaltyPercentText(), "40");
       EXPECT_EQ(h.loyalty_price, 1000);
     }},
    {"LoyaltyShort",
     1,
     499,
     Clean,
     {VK_F1, VK_NUMPAD2},
     0,
     499,
     "Not enough money to upgrade Loyalty...",
     [](const Hoe& h) { EXPECT_EQ(h.loyalty, 0.3f); }},
    {"ResistAtExactPrice",
     1,
     100,
     Clean,
     {VK_F1, VK_NUMPAD4},
     0,
     0,
     "Lorissa resist STD + 10!",
     [](const Hoe& h) {
       // Resist rises from 50 to 60 for exactly 100, and the next price doubles to 200.
       EXPECT_EQ(h.std_resist, 60);
       EXPECT_EQ(h.resist_price, 200);
     }},
    {"ResistShort",
     1,
     99,
     Clean,
     {VK_F1, VK_NUMPAD4},
     0,
     99,
     "Not enough money to upgrade Resist STD...",
     [](const Hoe& h) { EXPECT_EQ(h.std_resist, 50); }},
    {"CureAtExactPrice",
     1,
     1000,
     Gonorrhea,
     {VK_F1, VK_NUMPAD3},
     0,
     0,
     "Lorissa is now clean! No more STD's!",
     [](const Hoe& h) {
       // The cure resets the factor to 1 and clears the name, but std_code stays 3.
       EXPECT_EQ(h.std_factor, 1.0f);
       EXPECT_EQ(h.std_name, "");
       EXPECT_EQ(h.std_code, 3);
     }},
    {"CureShort",
     1,
     999,
     Gonorrhea,
     {VK_F1, VK_NUMPAD3},
     0,
     999,
     "Not enough money to upgrade Cure STD...",
     [](const Hoe& h) { EXPECT_EQ(h.std_factor, 0.5f); }},
    {"CureWithoutAnStd",
     1,
     3000,
     Clean,
     {VK_F1, VK_NUMPAD3},
     0,
     3000,
     "Lorissa doesn't have an STD.",
     NoCheck},
    {"SecondHoe",
     2,
     3000,
     Clean,
     {VK_F2, VK_NUMPAD0},
     1,
     2800,
     "Tamberly Time Out + 1 minute!",
     [](const Hoe& h) { EXPECT_EQ(h.min_time_out, 2); }},
    // All ten F keys are read on every pass: the last one down picks the hoe.
    {"LastFKeyWins",
     2,
     3000,
     Clean,
     {VK_F1, VK_F2, VK_NUMPAD1},
     1,
     2000,
     "Tamberly Rate + 3!",
     [](const Hoe& h) { EXPECT_EQ(h.rate, 6); }},
    // Numpad 0 is looked at before the others.
    {"KeypadOrder",
     1,
     3000,
     Clean,
     {VK_F1, VK_NUMPAD4, VK_NUMPAD1, VK_NUMPAD0},
     0,
     2800,
     "Lorissa Time Out + 1 minute!",
     [](const Hoe& h) { EXPECT_EQ(h.rate, 3); }},
};

// A fixture that takes each PurchaseCase as its parameter.
class UpgradePurchaseTest : public ScreenTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(UpgradePurchaseTest, BuysOneUpgradeAndCloses) {
  const PurchaseCase& c = GetParam();
  pimp.hoe_count = c.hoe_count;
  pimp.money = c.money;
  // Only the hoe expected to change is prepared. The other hoe keeps its starting values.
  c.prepare(pimp.hoes[c.hoe_index]);
  // All keys are held at once before Run, so the screen's own reading order decides the outcome,
  // as LastFKeyWins and KeypadOrder pin down.
  for (int vk : c.keys) backend_->Press(vk);

  ASSERT_TRUE(Run([] { ShowUpgradeScreen(0); }));
  // Shows the screen made itself current before it handed back to Town.
  EXPECT_EQ(screen_seen_, ScreenId::Upgrade);
  EXPECT_EQ(current_screen, ScreenId::Town);
  EXPECT_EQ(pimp.money, c.money_after);
  EXPECT_EQ(status_message, c.status);
  c.check(pimp.hoes[c.hoe_index]);
  // Nobody else was touched.
  const Hoe untouched(c.hoe_index == 0 ? 1 : 0);
  const Hoe& other = pimp.hoes[c.hoe_index == 0 ? 1 : 0];
  EXPECT_EQ(other.min_time_out, untouched.min_time_out);
  EXPECT_EQ(other.rate, untouched.rate);
}

INSTANTIATE_TEST_SUITE_P(Keys, UpgradePurchaseTest, testing::ValuesIn(PURCHASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Lines of a selected hoe, and keypad keys of maxed upgrades ----

struct LinesCase {
  friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<void(Hoe&)> prepare;
  // The key is held together with F1 from the start. The field checks after Run prove it bought
  // nothing.
  int ignored_key;  // held without effect; 0 for none
  // Expected look of the band from x 300 to 600 and y 490 to 600. Numpad 3 sits at y 560 and
  // appears only for an infected hoe.
  std::vector<TextLine> right_column;
};

// Six steps of ten points take loyalty from 30% to 90%, the top of the range shown on screen.
void SixLoyaltyUpgrades(Hoe& hoe) {
  for (int i = 0; i < 6; ++i) hoe.UpgradeLoyalty();
}

const LinesCase LINES[] = {
    {"NewHoeOffersEverythingButTheCure",
     Clean,
     0,
     {{"Press Numpad 0 to Increase Time ($", "200", ")", 300, 500},
      {"Press Numpad 1 for Rate + 3 ($", "1000", ")", 300, 520},
      {"Press Numpad 2 for Loyalty + 10% ($", "500", ")", 300, 540},
      {"Press Numpad 4 for Resist STD + 10 ($", "100", ")", 300, 580}}},
    {"InfectedHoeOffersTheCure",
     Gonorrhea,
     0,
     {{"Press Numpad 0 to Increase Time ($", "200", ")", 300, 500},
      {"Press Numpad 1 for Rate + 3 ($", "1000", ")", 300, 520},
      {"Press Numpad 2 for Loyalty + 10% ($", "500", ")", 300, 540},
      {"Press Numpad 3 to Cure STD ($", "1000)", "", 300, 560},
      {"Press Numpad 4 for Resist STD + 10 ($", "100", ")", 300, 580}}},
    {"TimeOutMaxed",
     [](Hoe& h) {
       // Seven upgrades take min_time_out from 1 to 8, which the screen shows as maxed.
       for (int i = 0; i < 7; ++i) h.UpgradeTimeOut();
     },
     VK_NUMPAD0,
     {{"Time Out ", "MAXED OUT", "", 300, 500},
      {"Press Numpad 1 for Rate + 3 ($", "1000", ")", 300, 520},
      {"Press Numpad 2 for Loyalty + 10% ($", "500", ")", 300, 540},
      {"Press Numpad 4 for Resist STD + 10 ($", "100", ")", 300, 580}}},
    {"RateMaxed",
     [](Hoe& h) { h.rate = 30; },
     VK_NUMPAD1,
     {{"Press Numpad 0 to Increase Time ($", "200", ")", 300, 500},
      {"Rate ", "MAXED OUT", "", 300, 520},
      {"Press Numpad 2 for Loyalty + 10% ($", "500", ")", 300, 540},
      {"Press Numpad 4 for Resist STD + 10 ($", "100", ")", 300, 580}}},
    {"LoyaltyMaxedAfterSixUpgrades",
     SixLoyaltyUpgrades,
     VK_NUMPAD2,
     {{"Press Numpad 0 to Increase Time ($", "200", ")", 300, 500},
      {"Press Numpad 1 for Rate + 3 ($", "1000", ")", 300, 520},
      {"Loyalty ", "MAXED OUT", "", 300, 540},
      {"Press Numpad 4 for Resist STD + 10 ($", "100", ")", 300, 580}}},
    {"ResistMaxed",
     [](Hoe& h) { h.std_resist = 100; },
     VK_NUMPAD4,
     {{"Press Numpad 0 to Increase Time ($", "200", ")", 300, 500},
      {"Press Numpad 1 for Rate + 3 ($", "1000", ")", 300, 520},
      {"Press Numpad 2 for Loyalty + 10% ($", "500", ")", 300, 540},
      {"Resist STD ", "MAXED OUT", "", 300, 580}}},
};

// A fixture that takes each LinesCase as its parameter.
class UpgradeLinesTest : public ScreenTest, public testing::WithParamInterface<LinesCase> {};

TEST_P(UpgradeLinesTest, ShowsOffersOrMaxedOutAndIgnoresMaxedKeys) {
  const LinesCase& c = GetParam();
  Hoe& hoe = pimp.hoes[0];
  // Prepared before the `before` snapshot, so the later comparisons see only what the screen
  // changed.
  c.prepare(hoe);
  const Hoe before = hoe;
  Press({VK_F1});
  if (c.ignored_key) Press({c.ignored_key});
  Block right_column, left_column;
  // At touch 300 both columns are captured while F1 still holds the selection. Space is then
  // pressed to leave and F1 released.
  on_touch_ = [&](uint64_t touch) {
    if (touch != 300) return;
    right_column = Capture(300, 490, 600, 600);
    left_column = Capture(0, 490, 300, 600);
    backend_->Press(VK_SPACE);
    backend_->Release(VK_F1);
  };
  ASSERT_TRUE(Run([] { ShowUpgradeScreen(0); }));
  // At least 300 touches proves the captures above were taken.
  EXPECT_GE(touches_, 300u);
  EXPECT_EQ(status_message, " ");
  // 3000 is the money of a fresh Pimp, and it must be unchanged.
  EXPECT_EQ(pimp.money, 3000);
  EXPECT_EQ(hoe.min_time_out, before.min_time_out);
  EXPECT_EQ(hoe.rate, before.rate);
  EXPECT_EQ(hoe.loyalty, before.loyalty);
  EXPECT_EQ(hoe.std_resist, before.std_resist);

  EXPECT_TRUE(HasInk(right_column));
  // Expected runs only after the screen returned, so drawing it cannot disturb the blocks captured
  // at touch 300.
  EXPECT_TRUE(right_column == Expected(c.right_column, 300, 490, 600, 600));
  EXPECT_TRUE(left_column ==
              Expected({{"Hoe Name: ", hoe.name, "", 50, 500},
                        {"Rate ($3 - $30): ", hoe.RateText(), "", 50, 520},
                        {"Loyalty (30% - 90%): ", hoe.LoyaltyPercentText(), "", 50, 540},
                        {"Current STD: ", hoe.std_name, "", 50, 560},
                        {"STD Resist (50-100): ", hoe.StdResistText(), "", 50, 580}},
                       0, 490, 300, 600));
}

INSTANTIATE_TEST_SUITE_P(Hoes, UpgradeLinesTest, testing::ValuesIn(LINES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- No hoe selected: no hoe lines, and the keypad is ignored ----

struct NoSelectionCase {
  // gtest prints the case by this name when reporting a parameter.
  friend void PrintTo(const NoSelectionCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  int32_t hoe_count;
  // Held before the screen starts. The last one down, if any, is the one the screen acts on.
  std::vector<int> f_keys;
};

class UpgradeNoSelectionTest : public ScreenTest,
                               public testing::WithParamInterface<NoSelectionCase> {};

TEST_P(UpgradeNoSelectionTest, KeypadIsIgnoredAndNoHoeLinesShow) {
  const NoSelectionCase& c = GetParam();
  pimp.hoe_count = c.hoe_count;
  // Every hoe is infected, so a wrongly selected hoe would show the cure offer and Numpad 3 would
  // have something to buy.
  for (Hoe& hoe : pimp.hoes) Gonorrhea(hoe);
  for (int vk : c.f_keys) backend_->Press(vk);
  // All five keypad keys are held. With no hoe selected, none may buy anything.
  Press({VK_NUMPAD0, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4});
  Block hoe_side;
  on_touch_ = [&](uint64_t touch) {
    if (touch != 300) return;
    // Captures everything left of the divider, checks the panel frame, then lets go of all keys
    // and presses Space to leave.
    hoe_side = Capture(0, 490, 600, 600);
    ExpectShopPanelFrame();
    backend_->ReleaseAll();
    backend_->Press(VK_SPACE);
  };
  ASSERT_TRUE(Run([] { ShowUpgradeScreen(0); }));
  EXPECT_GE(touches_, 300u);
  // No ink from x 0 to 599 means neither hoe column was drawn.
  EXPECT_FALSE(HasInk(hoe_side));
  EXPECT_EQ(pimp.money, 3000);
  EXPECT_EQ(status_message, " ");
  for (const Hoe& hoe : pimp.hoes) {
    EXPECT_EQ(hoe.min_time_out, 1);
    EXPECT_EQ(hoe.rate, 3);
    // The factor is still 0.5, so no hoe was cured.
    EXPECT_EQ(hoe.std_factor, 0.5f);
    EXPECT_EQ(hoe.std_resist, 50);
  }
}

// F3 with two hoes owned picks a hoe that is not owned. F5 pressed after F1 is the last key down
// and is not owned either, so both leave nothing selected.
INSTANTIATE_TEST_SUITE_P(Keys, UpgradeNoSelectionTest,
                         testing::Values(NoSelectionCase{"NoFKey", 1, {}},
                                         NoSelectionCase{"HoeNotOwned", 2, {VK_F3}},
                                         NoSelectionCase{"LastFKeyNotOwned", 2, {VK_F1, VK_F5}}),
                         [](const auto& info) { return std::string(info.param.name); });

using UpgradeScreenTest = ScreenTest;

// A fresh game's figures are drawn at x 606 to 800, right of the divider.
TEST_F(UpgradeScreenTest, ShowsThePlayersLinesBesideTheDivider) {
  Press({VK_SPACE});
  ASSERT_TRUE(Run([] { ShowUpgradeScreen(0); }));
  ExpectShopPanelFrame();
  EXPECT_TRUE(Capture(606, 490, 800, 600) == ExpectedStats(StatsFigures{}));
}

// With two hoes owned, F3 points past the roster and clears the selection F2 made. Ink at touch
// 100 and none at touch 200 show this, and the Numpad 0 pressed afterwards must not upgrade the
// second hoe.
TEST_F(UpgradeScreenTest, AnotherFKeyClearsTheSelection) {
  pimp.hoe_count = 2;
  Press({VK_F2});
  Block with_hoe, without_hoe;
  on_touch_ = [&](uint64_t touch) {
    if (touch == 100) {
      with_hoe = Capture(0, 490, 600, 600);
      backend_->Release(VK_F2);
      backend_->Press(VK_F3);
    } else if (touch == 200) {
      without_hoe = Capture(0, 490, 600, 600);
      backend_->Release(VK_F3);
      backend_->Press(VK_NUMPAD0);
    } else if (touch == 300) {
      backend_->Press(VK_SPACE);
    }
  };
  ASSERT_TRUE(Run([] { ShowUpgradeScreen(0); }));
  EXPECT_GE(touches_, 300u);
  EXPECT_TRUE(HasInk(with_hoe));
  EXPECT_FALSE(HasInk(without_hoe));
  // The second hoe, the one F2 had picked, still has its starting time out.
  EXPECT_EQ(pimp.hoes[1].min_time_out, 1);
  EXPECT_EQ(pimp.money, 3000);
}

// Ten hoes are owned, so F10 picks the tenth while Space is also held. F10 is released only at
// touch 300, and the screen must still be running then.
TEST_F(UpgradeScreenTest, SpaceIsNotReadWhileF10IsHeld) {
  pimp.hoe_count = 10;
  Press({VK_F10, VK_SPACE});
  At(300, VK_F10, false);
  ASSERT_TRUE(Run([] { ShowUpgradeScreen(0); }));
  EXPECT_GE(touches_, 300u);
  EXPECT_EQ(status_message, " ");
}

}  // namespace
