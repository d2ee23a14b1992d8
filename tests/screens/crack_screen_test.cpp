/*
 * Tests the crack screen. Keys are held, ShowCrackScreen runs and the game returns to the town,
 * and a table checks the money, rock count and status line after each sale. A second test captures
 * the shop panel on the screen's first touch. It compares the market text and the stats area with
 * their expected renderings.
 */
#include "screens/crack_screen.h"

#include <climits>

#include "platform/platform.h"
#include "screen_fixture.h"

using namespace platform;

namespace {

struct CrackCase {
  friend void PrintTo(const CrackCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::vector<int> keys;
  int32_t hoe_count;
  int32_t crack_worth;
  int32_t rocks;
  int32_t money;
  int32_t money_after;
  int32_t rocks_after;
  std::string status;
};

// Each sale in the table is worth twice crack_worth: 1000 sells for 2000 and 10000 for 20000. Zero
// or negative rocks refuse the sale and leave the count as it was. Return wins when Space is also
// held. From INT32_MAX - 1, a 2000 sale clamps money at INT32_MAX.
const CrackCase SALES[] = {
    {"NewGame", {VK_RETURN}, 1, 1000, 3, 3000, 5000, 2, "1 crack rock sold for 2000"},
    {"TwoHoes", {VK_RETURN}, 2, 2000, 3, 3000, 7000, 2, "1 crack rock sold for 4000"},
    {"TenHoes", {VK_RETURN}, 10, 10000, 1, 0, 20000, 0, "1 crack rock sold for 20000"},
    {"NoRocks", {VK_RETURN}, 1, 1000, 0, 3000, 3000, 0, "You don't have any crack rocks to sell. "},
    {"FewerThanNoRocks",
     {VK_RETURN},
     1,
     1000,
     -2,
     3000,
     3000,
     -2,
     "You don't have any crack rocks to sell. "},
    {"EnterBeforeSpace",
     {VK_SPACE, VK_RETURN},
     1,
     1000,
     3,
     3000,
     5000,
     2,
     "1 crack rock sold for 2000"},
    {"Space", {VK_SPACE}, 1, 1000, 3, 3000, 3000, 3, "No crack rocks sold. "},
    {"MoneyStopsAtTheLargestSum",
     {VK_RETURN},
     1,
     1000,
     3,
     INT32_MAX - 1,
     INT32_MAX,
     2,
     "1 crack rock sold for 2000"},
};

class CrackSaleTest : public ScreenTest, public testing::WithParamInterface<CrackCase> {};

TEST_P(CrackSaleTest, SellsAtMostOneRock) {
  const CrackCase& c = GetParam();
  pimp.hoe_count = c.hoe_count;
  pimp.hoes[0].crack_worth = c.crack_worth;
  pimp.crack_rocks = c.rocks;
  pimp.money = c.money;
  // A status left from earlier is set, so each row proves the screen replaces it.
  status_message = "Lorissa is back! +$52";
  for (int vk : c.keys) backend_->Press(vk);

  ASSERT_TRUE(Run([] { ShowCrackScreen(); }));
  EXPECT_EQ(screen_seen_, ScreenId::Crack);
  EXPECT_EQ(current_screen, ScreenId::Town);
  EXPECT_EQ(pimp.money, c.money_after);
  EXPECT_EQ(pimp.crack_rocks, c.rocks_after);
  EXPECT_EQ(status_message, c.status);
}

INSTANTIATE_TEST_SUITE_P(Keys, CrackSaleTest, testing::ValuesIn(SALES),
                         [](const auto& info) { return std::string(info.param.name); });

using CrackScreenTest = ScreenTest;

TEST_F(CrackScreenTest, PanelShowsTheWorthAndTheStatsOfTheOpening) {
  pimp.hoe_count = 2;
  pimp.hoes[0].crack_worth = 2000;
  Block market, stats;
  Press({VK_RETURN});
  // At touch 1 the panel already shows its text, but Return has not been acted on. The captures
  // therefore hold the opening numbers: worth 4000, 3 rocks and money 3000.
  on_touch_ = [&](uint64_t touch) {
    if (touch != 1) return;
    ExpectShopPanelFrame();
    market = Capture(0, 490, 600, 600);
    stats = Capture(606, 490, 800, 600);
  };
  ASSERT_TRUE(Run([] { ShowCrackScreen(); }));
  // 3000 plus one rock at 2 x 2000 gives 7000.
  EXPECT_EQ(pimp.money, 7000);

  EXPECT_TRUE(HasInk(market));
  EXPECT_TRUE(market == Expected({{"Current Crack Worth: ", "4000", "", 350, 500},
                                  {"Current Number of Crack Rocks: ", "3", "", 330, 525},
                                  {"Press Enter", " to sell 1 crack rock.", "", 345, 550},
                                  {"Press Space", " to exit.", "", 360, 575}},
                                 0, 490, 600, 600));
  EXPECT_TRUE(stats == ExpectedStats({.money = 3000, .hoe_count = 2, .crack_rocks = 3}));
}

}  // namespace
