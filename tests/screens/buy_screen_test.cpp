/*
 * Tests the buy screen on the ScreenTest fixture. Keys are held on the fake backend before
 * ShowBuyScreen runs, and afterward the test checks the hoe count, money, the first hoe's crack
 * worth and the status line, with the game back in the town. One table drives the hoe offer, and a
 * loop checks the price ladder by calling pimp.BuyHoe directly. Portraits are compared pixel for
 * pixel with the numbered bitmap shown the same way. A second table covers the crown: its buying
 * rows leave one WM_DESTROY in the backend queue.
 */
#include "screens/buy_screen.h"

#include <filesystem>

#include "engine/bitmap_file.h"
#include "engine/bitmap_image.h"
#include "engine/display.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "screens/key_down.h"

using namespace platform;

namespace {

// Each row gives the keys held as the screen opens and the starting count and money. It also gives
// the count, money, hoes[0].crack_worth and status expected afterward.
struct HoeOfferCase {
  friend void PrintTo(const HoeOfferCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::vector<int> keys;
  int32_t hoe_count;
  int32_t money;
  int32_t hoe_count_after;
  int32_t money_after;
  int32_t crack_worth_after;
  std::string status;
};

// SecondHoe pays 500 at one hoe, so 3000 becomes 2500. ShortForTheNinth has 63999 against 64000,
// so nothing changes. EnterBeforeSpace shows that Return wins when both keys are held. Every
// purchase row leaves crack_worth at 2000 whatever the count; without a purchase it stays at 1000.
const HoeOfferCase HOE_OFFERS[] = {
    {"SecondHoe", {VK_RETURN}, 1, 3000, 2, 2500, 2000, "Tamberly bought! Go find her!"},
    {"ExactPrice", {VK_RETURN}, 1, 500, 2, 0, 2000, "Tamberly bought! Go find her!"},
    {"ShortForTheNinth", {VK_RETURN}, 8, 63999, 8, 63999, 1000, "Not enough money to buy hoe..."},
    {"TenthHoe", {VK_RETURN}, 9, 99999, 10, 0, 2000, "Bettany bought! Go find her!"},
    {"EnterBeforeSpace",
     {VK_SPACE, VK_RETURN},
     3,
     2000,
     4,
     0,
     2000,
     "Opaline bought! Go find her!"},
    {"Space", {VK_SPACE}, 1, 3000, 1, 3000, 1000, " "},
};

class BuyHoeOfferTest : public ScreenTest, public testing::WithParamInterface<HoeOfferCase> {};

// The keys are down before Run, so the screen's first poll sees them. An empty queue after the run
// means no quit message was posted.
TEST_P(BuyHoeOfferTest, BuysAtMostOneHoe) {
  const HoeOfferCase& c = GetParam();
  pimp.hoe_count = c.hoe_count;
  pimp.money = c.money;
  for (int vk : c.keys) backend_->Press(vk);

  ASSERT_TRUE(Run([] { ShowBuyScreen(); }));
  EXPECT_EQ(screen_seen_, ScreenId::Buy);
  EXPECT_EQ(current_screen, ScreenId::Town);
  EXPECT_EQ(pimp.hoe_count, c.hoe_count_after);
  EXPECT_EQ(pimp.money, c.money_after);
  EXPECT_EQ(pimp.hoes[0].crack_worth, c.crack_worth_after);
  EXPECT_EQ(status_message, c.status);
  EXPECT_TRUE(backend_->queue.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, BuyHoeOfferTest, testing::ValuesIn(HOE_OFFERS),
                         [](const auto& info) { return std::string(info.param.name); });

using BuyScreenTest = ScreenTest;

// Prices double from 500 at one hoe to 64000 at eight, and the ninth costs 99999. Being one dollar
// short returns false, sets the message and changes nothing. The exact price returns true, leaves
// the message alone and brings money to 0.
TEST_F(BuyScreenTest, EachHoeCostsItsPriceAndNotADollarLess) {
  const int32_t prices[] = {500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 99999};
  for (int32_t count = 1; count <= 9; ++count) {
    SCOPED_TRACE(count);
    const int32_t price = prices[count - 1];
    EXPECT_EQ(HoePrice(count), price);

    pimp.hoe_count = count;
    pimp.money = price - 1;
    std::string message = "untouched";
    EXPECT_FALSE(pimp.BuyHoe(message));
    EXPECT_EQ(message, "Not enough money to buy hoe...");
    EXPECT_EQ(pimp.hoe_count, count);
    EXPECT_EQ(pimp.money, price - 1);

    pimp.money = price;
    message = "untouched";
    EXPECT_TRUE(pimp.BuyHoe(message));
    EXPECT_EQ(message, "untouched");
    EXPECT_EQ(pimp.hoe_count, count + 1);
    EXPECT_EQ(pimp.money, 0);
  }
  // With all ten there is no hoe left to buy.
  EXPECT_EQ(HoePrice(10), 0);
  // At ten hoes BuyHoe still returns true, but the count stays 10 and the 5 dollars are kept.
  pimp.money = 5;
  std::string message = "untouched";
  EXPECT_TRUE(pimp.BuyHoe(message));
  EXPECT_EQ(pimp.hoe_count, 10);
  EXPECT_EQ(pimp.money, 5);
}

// The picture a file gives when shown on the same screen.
Block PictureOf(const char* file, const std::function<Block()>& capture) {
  // Loads the file into shared_picture and shows it through a throwaway BitmapImage. The caller's
  // capture then reads the screen back, so both sides of a comparison are taken the same way.
  LoadBitmapFile(shared_picture, file);
  BitmapImage scratch;
  ShowPicture(&scratch);
  return capture();
}

// The screen is cleared before each draw, so the two captures differ only by what was drawn. A
// missing bitmap could leave both blank, so ink is required only when the file exists.
TEST_F(BuyScreenTest, PortraitIsNumberedByTheHoesOwned) {
  auto whole = [this] { return Capture(0, 0, 800, 600); };
  for (int32_t count : {1, 9}) {
    SCOPED_TRACE(count);
    FillArea(0, 800, 0, 600, 0);
    ShowHoePortrait(count);
    Block shown = whole();
    FillArea(0, 800, 0, 600, 0);
    std::string file = "Hoe" + std::to_string(count) + ".BMP";
    EXPECT_TRUE(shown == PictureOf(file.c_str(), whole));
    if (std::filesystem::exists(file)) {
      EXPECT_TRUE(HasInk(shown));
    }
  }
  // Other counts draw nothing.
  FillArea(0, 800, 0, 600, 0);
  // Counts 0 and 10 both leave the cleared screen without ink.
  ShowHoePortrait(0);
  ShowHoePortrait(10);
  EXPECT_FALSE(HasInk(whole()));
}

// Each case starts with hoe_count at 10, so the screen offers the crown rather than a hoe.
struct CrownCase {
  friend void PrintTo(const CrownCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  int32_t money;
  std::vector<int> keys;
  uint64_t space_at;  // 0: Space is not pressed later
  bool game_over;
  std::string status;
};

// Exactly 1000000 takes the crown and 999999 is refused; money is unchanged in every row. In
// TakenUntilSpace, Space is pressed at touch 200. With Space held alongside Return the crown is
// still taken, while Space alone leaves.
const CrownCase CROWNS[] = {
    {"ShortByOneDollar", 999999, {VK_RETURN}, 0, false, "Not enough to buy the Big Pimp Crown..."},
    {"TakenUntilSpace", 1000000, {VK_RETURN}, 200, true, " "},
    {"TakenWithSpaceHeld", 1000000, {VK_RETURN, VK_SPACE}, 0, true, " "},
    {"SpaceLeaves", 1000000, {VK_SPACE}, 0, false, " "},
};

class BuyCrownTest : public ScreenTest, public testing::WithParamInterface<CrownCase> {};

TEST_P(BuyCrownTest, CrownNeedsAMillionAndCostsNothing) {
  const CrownCase& c = GetParam();
  pimp.hoe_count = 10;
  pimp.money = c.money;
  for (int vk : c.keys) backend_->Press(vk);
  if (c.space_at) At(c.space_at, VK_SPACE, true);

  ASSERT_TRUE(Run([] { ShowBuyScreen(); }));
  if (c.space_at) {
    // touches_ reaching space_at shows that the screen kept polling until the late Space came.
    EXPECT_GE(touches_, c.space_at);
  }
  EXPECT_FALSE(waiting_for_key);
  EXPECT_EQ(pimp.money, c.money);
  EXPECT_EQ(pimp.hoe_count, 10);
  EXPECT_EQ(pimp.hoes[0].crack_worth, 1000);
  EXPECT_EQ(status_message, c.status);
  if (c.game_over) {
    ASSERT_EQ(backend_->queue.size(), 1u);
    EXPECT_EQ(backend_->queue[0], WM_DESTROY);
  } else {
    EXPECT_TRUE(backend_->queue.empty());
  }

  auto whole = [this] { return Capture(0, 0, 800, 600); };
  Block shown = whole();
  // The last picture on screen is gameover2.BMP after a purchase and buypimpcrown.BMP otherwise.
  EXPECT_TRUE(shown == PictureOf(c.game_over ? "gameover2.BMP" : "buypimpcrown.BMP", whole));
}

INSTANTIATE_TEST_SUITE_P(Keys, BuyCrownTest, testing::ValuesIn(CROWNS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
