#include "screens/shop_panel.h"

#include "engine/display.h"

void DrawShopPanel() {
  // Two rows of 0xFF over four of 0x820082 frame the band; the bar at 600-605 is framed alike.
  FillArea(0, 800, 484, 600, 0xFF);
  FillArea(0, 800, 486, 600, 0x820082);
  FillArea(0, 800, 490, 600, 0);
  FillArea(600, 606, 490, 600, 0xFF);
  FillArea(601, 605, 490, 600, 0x820082);
}
