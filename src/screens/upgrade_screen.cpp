/*
 * Runs the upgrade shop, where F1-F10 pick an owned hoe and one keypad purchase or cure ends the
 * visit. ShowUpgradeScreen loops, and redraws the panel, the picked hoe's lines and the stats only
 * when a function key was down on the pass before. Keypad keys are tested for the selected hoe
 * before the function keys are read. The Offers predicates decide both what DrawHoeLines shows as
 * priced or MAXED OUT and which keypad keys act, so a capped upgrade is never sold. BuyUpgrade and
 * BuyCure take the money from pimp.money and write status_message.
 */
#include "screens/upgrade_screen.h"

#include <string>

#include "engine/screen_picture.h"
#include "engine/text.h"
#include "model/current_screen.h"
#include "model/records.h"
#include "platform/platform.h"
#include "screens/key_down.h"
#include "screens/shop_panel.h"
#include "screens/stats_panel.h"

namespace {

// Time out and rate stop being offered once they reach these caps; each test is a strict
// less-than.
constexpr int32_t MAX_MIN_TIME_OUT = 8;
constexpr int32_t MAX_RATE = 30;
constexpr double MAX_LOYALTY = 0.9;  // a double: six float steps of 0.1 end just above it
constexpr int32_t MAX_STD_RESIST = 100;
// The flat price of a cure; the offer line writes it out as the literal 1000.
constexpr int32_t CURE_PRICE = 1000;

bool OffersTimeOut(const Hoe& hoe) {
  return hoe.min_time_out < MAX_MIN_TIME_OUT;
}
bool OffersRate(const Hoe& hoe) {
  return hoe.rate < MAX_RATE;
}
bool OffersLoyalty(const Hoe& hoe) {
  return static_cast<double>(hoe.loyalty) < MAX_LOYALTY;
}
bool CarriesStd(const Hoe& hoe) {
  // A std_factor below 1 marks an infection; 1.0 and above count as clean.
  return hoe.std_factor < 1.0f;
}
bool OffersResist(const Hoe& hoe) {
  return hoe.std_resist < MAX_STD_RESIST;
}

void DrawHoeLines(const Hoe& hoe) {
  DrawShadowText("Hoe Name: ", hoe.name, 50, 500);
  if (OffersTimeOut(hoe)) {
    DrawShadowText("Press Numpad 0 to Increase Time ($", hoe.TimeOutPriceText(), ")", 300, 500);
  } else {
    DrawShadowText("Time Out ", "MAXED OUT", 300, 500);
  }
  DrawShadowText("Rate ($3 - $30): ", hoe.RateText(), 50, 520);
  if (OffersRate(hoe)) {
    DrawShadowText("Press Numpad 1 for Rate + 3 ($", hoe.RatePriceText(), ")", 300, 520);
  } else {
    DrawShadowText("Rate ", "MAXED OUT", 300, 520);
  }
  DrawShadowText("Loyalty (30% - 90%): ", hoe.LoyaltyPercentText(), 50, 540);
  if (OffersLoyalty(hoe)) {
    DrawShadowText("Press Numpad 2 for Loyalty + 10% ($", hoe.LoyaltyPriceText(), ")", 300, 540);
  } else {
    DrawShadowText("Loyalty ", "MAXED OUT", 300, 540);
  }
  DrawShadowText("Current STD: ", hoe.std_name, 50, 560);
  // The cure line appears only while she carries one; a clean hoe's row stays blank rather than
  // showing MAXED OUT.
  if (CarriesStd(hoe)) DrawShadowText("Press Numpad 3 to Cure STD ($", "1000)", 300, 560);
  DrawShadowText("STD Resist (50-100): ", hoe.StdResistText(), 50, 580);
  if (OffersResist(hoe)) {
    DrawShadowText("Press Numpad 4 for Resist STD + 10 ($", hoe.ResistPriceText(), ")", 300, 580);
  } else {
    DrawShadowText("Resist STD ", "MAXED OUT", 300, 580);
  }
}

// Pays `price` and applies the upgrade, or reports the shortage; either way the visit ends.
void BuyUpgrade(Hoe& hoe, int32_t& price, void (Hoe::*upgrade)(), const std::string& success,
                const char* shortage) {
  if (pimp.money < price) {
    status_message = shortage;
    return;
  }
  // The price is taken before the upgrade runs, so the amount paid is the one shown, whatever the
  // upgrade does to the field afterwards.
  pimp.money -= price;
  (hoe.*upgrade)();
  status_message = hoe.name + success;
}

void BuyCure(Hoe& hoe) {
  // Checked before the money, so a clean hoe gets her own message even when the player could not
  // pay.
  if (!CarriesStd(hoe)) {
    status_message = hoe.name + " doesn't have an STD.";
    return;
  }
  if (pimp.money < CURE_PRICE) {
    status_message = "Not enough money to upgrade Cure STD...";
    return;
  }
  pimp.money -= CURE_PRICE;
  hoe.CureStd();
  status_message = hoe.name + " is now clean! No more STD's!";
}

// Hoe k is selectable only while owned; anything else means no hoe.
int32_t Selection(int32_t k) {
  // For example, F7 with 5 hoes owned yields 0, which clears the selection and hides the hoe
  // lines.
  return (k >= 1 && k <= pimp.hoe_count) ? k : 0;
}

}  // namespace

void ShowUpgradeScreen(int32_t n) {
  ScreenScope scope(ScreenId::Upgrade);
  ShowScreenPicture("UpgradeHoes2.BMP");

  // An unowned or out-of-range n opens the shop with no hoe selected.
  int32_t selected = Selection(n);
  bool redraw = true;
  for (;;) {
    // Worked out again on each pass because the function keys below may change selected.
    Hoe* hoe = selected > 0 ? &pimp.hoes[selected - 1] : nullptr;
    if (redraw) {
      DrawShopPanel();
      if (hoe) DrawHoeLines(*hoe);
      DrawStatsLines(650);
      // The window keeps the picked hoe's key marked while the upgrade is chosen.
      platform::NoteKeyPicked(selected > 0 ? platform::VK_F1 + selected - 1 : 0);
    }
    // Set again only by a function key that is down, so one held across passes redraws on each of
    // them.
    redraw = false;

    // A keypad key acts only on an offered upgrade of a selected hoe; otherwise it counts as up.
    if (hoe) {
      // Each test reads its key only when its upgrade is offered; the first key found down, in the
      // order 0 to 4, decides the visit.
      if (OffersTimeOut(*hoe) && KeyDown(platform::VK_NUMPAD0)) {
        BuyUpgrade(*hoe, hoe->time_out_price, &Hoe::UpgradeTimeOut, " Time Out + 1 minute!",
                   "Not enough money to upgrade Time Out...");
        return;
      }
      if (OffersRate(*hoe) && KeyDown(platform::VK_NUMPAD1)) {
        BuyUpgrade(*hoe, hoe->rate_price, &Hoe::UpgradeRate, " Rate + 3!",
                   "Not enough money to upgrade Rate...");
        return;
      }
      if (OffersLoyalty(*hoe) && KeyDown(platform::VK_NUMPAD2)) {
        BuyUpgrade(*hoe, hoe->loyalty_price, &Hoe::UpgradeLoyalty, " Loyalty + 10%!",
                   "Not enough money to upgrade Loyalty...");
        return;
      }
      // Numpad 3 has no offer check: with no STD, BuyCure reports that and the visit still ends.
      if (KeyDown(platform::VK_NUMPAD3)) {
        BuyCure(*hoe);
        return;
      }
      if (OffersResist(*hoe) && KeyDown(platform::VK_NUMPAD4)) {
        BuyUpgrade(*hoe, hoe->resist_price, &Hoe::UpgradeResist, " resist STD + 10!",
                   "Not enough money to upgrade Resist STD...");
        return;
      }
    }

    // All ten function keys on every pass; the last one down wins.
    bool f10_down = false;
    for (int32_t k = 1; k <= ROSTER_SIZE; ++k) {
      if (!KeyDown(platform::VK_F1 + k - 1)) continue;
      selected = Selection(k);
      redraw = true;
      if (k == ROSTER_SIZE) f10_down = true;
    }
    // While F10 is down, Space does not leave on that pass.
    if (!f10_down && KeyDown(platform::VK_SPACE)) return;
  }
}
