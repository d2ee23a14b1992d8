/*
 * Shows one roster entry's figures on the bottom panel and waits for Enter or Space. ShowHoeScreen
 * checks the number, then opens a ScreenScope and a HoeScope so that current_hoe names the entry
 * while the screen lasts. Their destructors undo both on every return. Enter sends her out through
 * SendHoeOut and reports the outing's minutes in status_message; Space leaves with nothing
 * changed.
 */
#include "screens/hoe_screen.h"

#include "engine/text.h"
#include "model/current_screen.h"
#include "model/outings.h"
#include "model/records.h"
#include "platform/platform.h"
#include "screens/key_down.h"

namespace {

// Names the open hoe for the state readers while her screen lasts.
struct HoeScope {
  explicit HoeScope(int32_t n) { current_hoe = n; }
  // Back to 0, meaning no hoe, whichever return ends the screen.
  ~HoeScope() { current_hoe = 0; }
  HoeScope(const HoeScope&) = delete;
  HoeScope& operator=(const HoeScope&) = delete;
};

void DrawHoeLines(const Hoe& hoe) {
  DrawShadowText("Hoe Name: ", hoe.name, 50, 500);
  DrawShadowText("Rate ($3 - $30): ", hoe.RateText(), 50, 520);
  DrawShadowText("Loyalty (30% - 90%): ", hoe.LoyaltyPercentText(), 50, 540);
  DrawShadowText("Current STD: ", hoe.std_name, 50, 560);
  DrawShadowText("STD Resist (50-100): ", hoe.StdResistText(), 220, 500);
  DrawShadowText("Total Income: ", hoe.TotalIncomeText(), 220, 520);
  DrawShadowText("Min Time Out: ", hoe.MinTimeOutText(), 220, 540);
  DrawShadowText("Max Time Out: ", hoe.MaxTimeOutText(), 220, 560);
  DrawShadowText("Press ENTER to go out, SPACE to quit", " ", 100, 580);
}

}  // namespace

void ShowHoeScreen(int32_t n) {
  // Only the ten roster entries exist; any other number has nobody to show.
  if (n < 1 || n > ROSTER_SIZE) return;
  ScreenScope scope(ScreenId::Hoe);
  HoeScope hoe_scope(n);
  // n counts from 1: entry 1 is hoes[0].
  Hoe& hoe = pimp.hoes[n - 1];
  DrawHoeLines(hoe);

  for (;;) {
    if (KeyDown(platform::VK_RETURN)) {
      SendHoeOut(hoe);
      status_message = hoe.name + " will be gone for " + hoe.OutingMinutesText() + " minutes.";
      return;
    }
    if (KeyDown(platform::VK_SPACE)) return;
  }
}
