#include "screens/buy_screen.h"

#include <string>

#include "engine/screen_picture.h"
#include "model/current_screen.h"
#include "model/kept_game.h"
#include "model/records.h"
#include "platform/platform.h"
#include "screens/key_down.h"

namespace {

// Offers by hoes owned, 1 to 9: the price doubles each time, except the tenth hoe's.
constexpr int32_t HOE_PRICES[] = {500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 99999};
constexpr int32_t HOE_OFFERS = sizeof(HOE_PRICES) / sizeof(HOE_PRICES[0]);
constexpr int32_t CRACK_WORTH_PER_HOE = 1000;

bool OffersHoe(int32_t count) {
  return count >= 1 && count <= HOE_OFFERS;
}

// The window says what the player holds, and dims Enter while he cannot pay.
void NoteMoneyFor(int32_t price) {
  platform::NoteMoneyShown(pimp.money);
  if (pimp.money < price) platform::NoteKeyOutOfReach(platform::VK_RETURN);
}

void OfferCrown() {
  ShowScreenPicture("buypimpcrown.BMP");
  NoteMoneyFor(CROWN_PRICE);
  bool game_won = false;
  waiting_for_key = true;
  while (waiting_for_key) {
    if (KeyDown(platform::VK_RETURN)) {
      if (pimp.money >= CROWN_PRICE) {
        // The crown is not paid for. Showing the end and asking for it once is enough: Enter
        // held on later passes would only reload the picture and queue the same request again.
        if (!game_won) {
          game_won = true;
          crown_bought = true;
          ShowScreenPicture("gameover2.BMP");
          platform::PostGameMessage(platform::WM_DESTROY);
        }
      } else {
        status_message = "Not enough to buy the Big Pimp Crown...";
        waiting_for_key = false;
      }
    }
    if (KeyDown(platform::VK_SPACE)) waiting_for_key = false;
  }
}

void OfferHoe() {
  ShowHoePortrait(pimp.hoe_count);
  NoteMoneyFor(HoePrice(pimp.hoe_count));
  for (;;) {
    if (KeyDown(platform::VK_RETURN)) {
      if (pimp.BuyHoe(status_message) && OffersHoe(pimp.hoe_count - 1)) {
        status_message = pimp.hoes[pimp.hoe_count - 1].name + " bought! Go find her!";
        pimp.hoes[0].crack_worth += CRACK_WORTH_PER_HOE;
      }
      return;
    }
    if (KeyDown(platform::VK_SPACE)) return;
  }
}

}  // namespace

int32_t HoePrice(int32_t count) {
  return OffersHoe(count) ? HOE_PRICES[count - 1] : 0;
}

void ShowHoePortrait(int32_t count) {
  if (!OffersHoe(count)) return;
  std::string file = "Hoe" + std::to_string(count) + ".BMP";
  ShowScreenPicture(file.c_str());
}

bool Pimp::BuyHoe(std::string& message) {
  if (!OffersHoe(hoe_count)) return true;
  int32_t price = HoePrice(hoe_count);
  if (money < price) {
    message = "Not enough money to buy hoe...";
    return false;
  }
  hoe_count += 1;
  money -= price;
  return true;
}

void ShowBuyScreen() {
  ScreenScope scope(ScreenId::Buy);
  if (pimp.hoe_count >= ROSTER_SIZE) {
    OfferCrown();
  } else {
    OfferHoe();
  }
}
