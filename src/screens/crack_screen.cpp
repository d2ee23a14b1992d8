#include "screens/crack_screen.h"

#include <cstdint>

#include "engine/screen_picture.h"
#include "engine/text.h"
#include "model/current_screen.h"
#include "model/records.h"
#include "platform/platform.h"
#include "screens/key_down.h"
#include "screens/shop_panel.h"
#include "screens/stats_panel.h"

namespace {

// A rock is worth 1000 per hoe owned plus the base worth kept on the first roster entry.
const Hoe& WorthKeeper() {
  return pimp.hoes[0];
}
int32_t RockWorth() {
  return pimp.hoe_count * 1000 + WorthKeeper().crack_worth;
}

void DrawMarketPanel() {
  DrawShopPanel();
  DrawShadowText("Current Crack Worth: ", WorthKeeper().CrackWorthText(pimp.hoe_count), 350, 500);
  DrawShadowText("Current Number of Crack Rocks: ", pimp.CrackRocksText(), 330, 525);
  DrawShadowText("Press Enter", " to sell 1 crack rock.", 345, 550);
  DrawShadowText("Press Space", " to exit.", 360, 575);
  DrawStatsLines(650);
}

void SellRock() {
  if (pimp.crack_rocks <= 0) {
    status_message = "You don't have any crack rocks to sell. ";
    return;
  }
  pimp.money = SaturatingAdd(pimp.money, RockWorth());
  pimp.crack_rocks -= 1;
  status_message = "1 crack rock sold for " + WorthKeeper().CrackWorthText(pimp.hoe_count);
}

}  // namespace

void ShowCrackScreen() {
  ScreenScope scope(ScreenId::Crack);
  ShowScreenPicture("SellCrack2.BMP");

  bool draw_panel = true;
  for (;;) {
    // Drawn once: the figures shown are those of the moment the market opened.
    if (draw_panel) DrawMarketPanel();
    draw_panel = false;
    if (KeyDown(platform::VK_RETURN)) {
      SellRock();
      return;
    }
    if (KeyDown(platform::VK_SPACE)) {
      status_message = "No crack rocks sold. ";
      return;
    }
  }
}
