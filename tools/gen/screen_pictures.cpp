// The pictures behind the shops: the hoe offers, the crown offer, the win, the fights, the
// upgrade shop and the crack market. Every name, price and key comes from game_tables.h.
#include "figures.h"
#include "game_tables.h"
#include "picture_set.h"
#include "scenery.h"
#include "text_painter.h"
#include "town_art.h"

namespace gen {
namespace {

// The band the upgrade shop and the crack market paint their own panel into.
constexpr int kPanelTop = 484;

// Groups digits in threes from the right: 1234567 has 7 digits, so commas go before indices 1 and
// 4, giving "$1,234,567".
std::string Dollars(int32_t amount) {
  std::string digits = std::to_string(amount), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return "$" + out;
}

Canvas Screen() {
  // A full 800 by 600 canvas that starts black.
  return Canvas(kScreenWidth, kScreenHeight, kBlack);
}

void NeonSign(Canvas& c, const std::string& text, int cx, int y, int size, int neon) {
  const int w = TextWidth(text, size);
  // The panel reaches 18 pixels past the text on each side and 6 above and below it.
  DarkPanel(c, cx - w / 2 - 18, y - 6, w + 36, TextHeight(size) + 12, neon);
  DrawNeonText(c, text, cx - w / 2, y, size, neon, 5);
}

Canvas HoeOffer(int owned) {
  // `owned` counts hoes already bought. AddScreenPictures calls this for 1 to kRosterSize - 1, so
  // owned 1 writes Hoe1.BMP offering hoe 2 at kHoePrices[0].
  const int number = owned + 1;  // the hoe on offer
  Canvas c = Screen();
  // The seed changes with owned, so each offer gets its own sky and skyline.
  NightCity(c, 470, 10 + owned);
  Street(c, 470);
  NeonSign(c, "BUY HOES", 400, 22, 40, kNeonPink);
  Spotlight(c, 200, 500, 180);
  const Canvas portrait = DrawHoe(number, 250, 312);
  // Placed by its height, so her feet land just below the spotlight's centre row 500.
  PlaceFigure(c, portrait, 200 - portrait.width / 2, 502 - portrait.height);
  DarkPanel(c, 380, 120, 380, 330, kNeonPink);
  CenteredText(c, "New in town:", 570, 134, 22, NeonRamp(kNeonPink).at(3));
  GoldTitle(c, std::string(kHoeNames[number - 1]), 570, 168, 52);
  CenteredText(c, "Hoe " + std::to_string(number) + " of " + std::to_string(kRosterSize), 570, 240,
               18, kCream.at(2));
  CenteredText(c, "Price", 570, 272, 20, kWhite);
  DrawNeonText(c, Dollars(kHoePrices[owned - 1]),
               CenteredX(Dollars(kHoePrices[owned - 1]), 44, 570), 296, 44, kNeonGreen, 4);
  CenteredText(c, "One hoe a visit.", 570, 356, 15, kCream.at(2));
  // The offer is also recorded as one plain sentence alongside the drawn text.
  c.prompts.push_back("New in town: " + std::string(kHoeNames[number - 1]) + ", hoe " +
                      std::to_string(number) + " of " + std::to_string(kRosterSize) + ", " +
                      Dollars(kHoePrices[owned - 1]) + ". One hoe a visit.");
  KeyPrompt(c, 570, 380, "Enter", "to buy her", 20);
  KeyPrompt(c, 570, 414, "Space", "to leave", 20);
  return c;
}

Canvas CrownOffer() {
  Canvas c = Screen();
  // The moon hangs lower here because the size-56 title runs across the width.
  NightCity(c, 470, 30, kMoonBelowTitle);
  Street(c, 470);
  GoldTitle(c, "The Big Pimp Crown", 400, 14, 56);
  // The crown's base at 290 stands just above the panel, which starts at 320 with its frame 3
  // pixels higher.
  Crown(c, 400, 290, 240);
  DarkPanel(c, 190, 320, 420, 200, kNeonYellow);
  CenteredText(c, "All ten hoes are yours.", 400, 334, 22, kWhite);
  CenteredText(c, "Price", 400, 370, 20, kWhite);
  DrawNeonText(c, Dollars(kCrownPrice), CenteredX(Dollars(kCrownPrice), 40, 400), 394, 40,
               kNeonGreen, 4);
  c.prompts.push_back("All ten hoes are yours. The Big Pimp Crown: " + Dollars(kCrownPrice) + ".");
  KeyPrompt(c, 400, 450, "Enter", "to buy the crown", 20);
  KeyPrompt(c, 400, 484, "Space", "to leave", 20);
  return c;
}

void MoneyRain(Canvas& c, uint32_t seed) {
  for (int i = 0; i < 60; ++i) {
    const uint32_t h = Hash(i, 5, seed);
    // Each bill is an 18 by 9 quadrilateral whose right edge shifts 4 pixels up, not at all, or
    // down for tilt -1, 0 or 1; y stays under 560.
    const int x = int(h % kScreenWidth), y = int((h >> 10) % 560), tilt = int((h >> 20) % 3) - 1;
    FillPolygon(c, {{x, y}, {x + 18, y + tilt * 4}, {x + 18, y + 9 + tilt * 4}, {x, y + 9}},
                kMoney.at(1));
    FillRect(c, x + 3, y + 2 + tilt * 2, 12, 5, kMoney.at(2));
    FillCircle(c, x + 9, y + 4 + tilt * 2, 2, kMoney.at(3));
  }
}

Canvas GameOver() {
  Canvas c = Screen();
  NightCity(c, 450, 31);
  Street(c, 450);
  MoneyRain(c, 3);
  GoldTitle(c, "You Won!", 400, 10, 84);
  CenteredText(c, "Kasso-J wears the Big Pimp Crown.", 400, 128, 24, kWhite);
  CenteredText(c, "The whole town bows.", 400, 162, 22, NeonRamp(kNeonPink).at(3));
  Spotlight(c, 400, 500, 140);
  const Canvas player = DrawPimp(170, 212);
  PlaceFigure(c, player, 400 - player.width / 2, 504 - player.height);
  // The crown's base is 14 rows below the top of the pimp figure, so it sits on his head.
  Crown(c, 400, 504 - player.height + 14, 110);
  for (int n = 1; n <= kRosterSize; ++n) {
    // Hoes 1 to 5 take slots 0 to 4 and the rest take slots from 7 up, leaving slots 5 and 6 (x
    // 338 to 465) clear for the pimp in the middle.
    const int slot = n <= 5 ? n - 1 : n + 1;  // five on each side of him
    PlaceFigure(c, DrawHoe(n, 64, 79), 18 + slot * 64, 420);
  }
  c.prompts.push_back("You Won! Kasso-J wears the Big Pimp Crown.");
  PromptPanel(c, 546, "Space", "to end the game", kNeonYellow);
  return c;
}

// The largest size, from `size` down, at which the text is no wider than `width`.
int SizeToFit(const std::string& text, int size, int width) {
  while (size > 10 && TextWidth(text, size) > width) --size;
  // Stops at 10 even if the text is still too wide.
  return size;
}

// A label in small cream letters over a figure in neon, both centred on cx.
void Figure(Canvas& c, const std::string& label, const std::string& value, int cx, int y, int width,
            int neon) {
  CenteredText(c, label, cx, y, 15, kCream.at(2));
  const int size = SizeToFit(value, 20, width);
  // A smaller value is pushed down by half the size lost, keeping it centred on a 20-pixel line;
  // size 16 moves it 2 rows.
  DrawNeonText(c, value, CenteredX(value, size, cx), y + 19 + (20 - size) / 2, size, neon, 3);
}

Canvas Fights() {
  Canvas c = Screen();
  PaintBrickWall(c, {0, 0, kScreenWidth, kScreenHeight});
  for (int y = 0; y < kScreenHeight; ++y)  // night falls on the wall from above
    for (int x = 0; x < kScreenWidth; ++x)
      if (Bayer4(x, y) * 40 > y + 60) c.Set(x, y, kBrick.at(0));
  Street(c, 470);
  NeonSign(c, "STREET FIGHTS", 400, 18, 40, kNeonOrange);
  const Thug thugs[] = {Thug::Hobo, Thug::Bouncer, Thug::Rudd, Thug::Tull};
  for (int i = 0; i < 4; ++i) {
    const Opponent& o = kOpponents[size_t(i)];
    // Column i sits at 22 + 194i and is 174 wide, so the four span x 22 to 777; kOpponents[i] and
    // thugs[i] must describe the same fighter.
    const int x = 22 + i * 194, w = 174, cx = x + w / 2;
    DarkPanel(c, x, 92, w, 390, kNeonOrange);
    const int key_w = KeyCapWidth(std::string(o.key), 24);
    KeyCap(c, cx - key_w / 2, 102, std::string(o.key), 24);
    const Canvas thug = DrawThug(thugs[i], 110, 144);
    Spotlight(c, cx, 286, 100);
    // The thug's feet end 6 rows below the spotlight's centre, so they overlap the pool.
    PlaceFigure(c, thug, cx - thug.width / 2, 286 - thug.height + 6);
    const std::string name(o.name);
    CenteredText(c, name, cx, 298, SizeToFit(name, 22, w - 16), kWhite);
    Figure(c, "needs", Dollars(o.money_needed), cx, 330, w - 16, kNeonGreen);
    Figure(c, "win", Dollars(o.stake_low) + " - " + Dollars(o.stake_high), cx, 380, w - 16,
           kNeonGreen);
    // Halving uses integer division, so an odd stake rounds down.
    Figure(c, "lose half", Dollars(o.stake_low / 2) + " - " + Dollars(o.stake_high / 2), cx, 430,
           w - 16, kNeonOrange);
    c.prompts.push_back(std::string(o.key) + ": " + name + ", needs " + Dollars(o.money_needed) +
                        ", win " + Dollars(o.stake_low) + " - " + Dollars(o.stake_high) +
                        ", lose half");
  }
  CenteredText(c, "Win and take the stake, lose and pay half of it. One fight a visit.", 400, 500,
               17, kWhite);
  PromptPanel(c, 546, "Space", "to leave", kNeonOrange);
  return c;
}

// A dressing room seen in a vanity mirror: dresses on a rail and a table of make-up, waiting for
// whichever hoe is sent in.
void DressingRoomMirror(Canvas& c, int x, int y, int w, int h) {
  DarkPanel(c, x, y, w, h, kNeonPink);
  // Six bulbs a side, 52 pixels apart from y + 20; with h 300 the last sits at y + 280.
  for (int k = 0; k < 6; ++k) {
    FillCircle(c, x + 12, y + 20 + k * 52, 6, kWindow.at(7));
    FillCircle(c, x + w - 12, y + 20 + k * 52, 6, kWindow.at(7));
  }
  const int gx = x + 28, gy = y + 18, gw = w - 56, gh = h - 36;
  VerticalGradient(c, gx, gy, gw, gh, kSteel, 700, 200);
  // The rail and three dresses on their hangers.
  FillRect(c, gx + 6, gy + 30, gw - 12, 3, kSteel.at(0));
  const int colors[] = {kClothPink, kClothYellow, kClothTeal};
  for (int k = 0; k < 3; ++k) {
    // Dress centres are spread evenly from gx + 26 to gx + gw - 26; with w 200, gw is 144 and they
    // land at gx + 26, 72 and 118.
    const int cx = gx + 26 + k * (gw - 52) / 2;
    const Ramp cloth = ClothRamp(colors[k]);
    Line(c, cx, gy + 24, cx, gy + 31, kGray.at(3));
    FillPolygon(c, {{cx, gy + 32}, {cx + 12, gy + 40}, {cx - 12, gy + 40}}, kGray.at(4));
    FillPolygon(c,
                {{cx - 8, gy + 38},
                 {cx + 8, gy + 38},
                 {cx + 10, gy + 70},
                 {cx + 20, gy + 150},
                 {cx - 20, gy + 150},
                 {cx - 10, gy + 70}},
                cloth.at(1));
    // A narrower, lighter panel runs down the right of each dress, then a dark 3-row belt crosses
    // the waist.
    FillPolygon(c,
                {{cx - 2, gy + 40},
                 {cx + 6, gy + 40},
                 {cx + 7, gy + 70},
                 {cx + 14, gy + 148},
                 {cx + 2, gy + 148}},
                cloth.at(2));
    FillRect(c, cx - 10, gy + 68, 21, 3, cloth.at(0));
  }
  // The table: a perfume bottle, a lipstick and an open powder box.
  const int ty = gy + gh - 46;
  FillRect(c, gx, ty, gw, 8, kWood.at(4));
  FillRect(c, gx, ty + 8, gw, 4, kWood.at(1));
  FillRect(c, gx + 20, ty - 22, 14, 22, NeonRamp(kNeonViolet).at(1));
  FillRect(c, gx + 22, ty - 20, 4, 16, NeonRamp(kNeonViolet).at(3));
  FillRect(c, gx + 24, ty - 28, 6, 6, kGold.at(8));
  FillRect(c, gx + 50, ty - 14, 6, 14, kGold.at(6));
  FillRect(c, gx + 50, ty - 20, 6, 6, kLipstick);
  FillEllipse(c, gx + 90, ty - 3, 14, 4, kCream.at(2));
  FillEllipse(c, gx + 90, ty - 4, 10, 2, ClothRamp(kClothPink).at(3));
  Sparkle(c, gx + 14, gy + 14, 8, kWhite);
  Sparkle(c, gx + gw - 18, gy + 70, 5, kWhite);
}

Canvas Upgrades() {
  Canvas c = Screen();
  NightCity(c, kPanelTop, 40);
  NeonSign(c, "HOE UPGRADES", 400, 16, 40, kNeonCyan);
  DarkPanel(c, 40, 92, 480, 372, kNeonCyan);
  // A cap for every hoe's key, so that each can be picked with a click.
  DrawShadowText(c, "Pick a hoe:", 60, 102, 20, NeonRamp(kNeonCyan).at(3), kBlack, 2);
  c.prompts.push_back("Pick a hoe: F1 to F" + std::to_string(kRosterSize));
  const int hoe_key_size = 17, gap = 5;
  // Starting at -gap counts one gap fewer than caps, so the row of F keys is centred on x 280, the
  // middle of the panel that spans 40 to 520.
  int caps_w = -gap;
  for (int n = 1; n <= kRosterSize; ++n)
    caps_w += KeyCapWidth("F" + std::to_string(n), hoe_key_size) + gap;
  int x = 280 - caps_w / 2;
  for (int n = 1; n <= kRosterSize; ++n)
    x += KeyCap(c, x, 132, "F" + std::to_string(n), hoe_key_size) + gap;
  int y = 176;
  // Each upgrade's keypad key and the digit key that does the same.
  for (const UpgradeOffer& u : kUpgrades) {
    // x ends 6 pixels past the keypad cap, where "or" and then the digit cap follow.
    x = 60 + KeyCap(c, 60, y, std::string(u.key), 18) + 6;
    DrawShadowText(c, "or", x, y + 4, 15, kCream.at(2), kBlack, 1);
    x += TextWidth("or", 15) + 6;
    KeyCap(c, x, y, std::string(u.digit), 18);
    DrawShadowText(c, std::string(u.what), 222, y + 2, 18, kWhite, kBlack, 2);
    const std::string price = (u.key == "Num 3" ? "" : "from ") + Dollars(u.first_price);
    // The price is right-aligned to x 500, under the description.
    DrawShadowText(c, price, 500 - TextWidth(price, 16), y + 22, 16, NeonRamp(kNeonGreen).at(3),
                   kBlack, 1);
    c.prompts.push_back(std::string(u.digit) + ": " + std::string(u.what) + ", " + price);
    // Each upgrade row sits 42 pixels below the last, starting from 176.
    y += 42;
  }
  CenteredText(c, "Each upgrade doubles its price; a cure stays $1,000.", 280, 388, 16,
               kCream.at(2));
  CenteredText(c, "One upgrade a visit.", 280, 409, 16, kCream.at(2));
  KeyPrompt(c, 280, 431, "Space", "to leave", 18);
  DressingRoomMirror(c, 560, 110, 200, 300);
  return c;
}

Canvas CrackMarket() {
  Canvas c = Screen();
  // Only the rows above kPanelTop get brick and darkening; the street drawn from 396 covers the
  // rest.
  PaintBrickWall(c, {0, 0, kScreenWidth, kPanelTop});
  for (int y = 0; y < kPanelTop; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (Bayer4(x, y) * 30 > y) c.Set(x, y, kBrick.at(0));
  NeonSign(c, "CRACK MARKET", 400, 20, 40, kNeonGreen);
  Street(c, 396);
  // The dealer behind his crate, with a few rocks on show.
  Glow(c, 560, 220, 120, 140, kWindow, 380);
  const Canvas dealer = DrawThug(Thug::Dealer, 170, 230);
  // The dealer spans rows 150 to 379, so the crate drawn next, from 320, covers his lower 60 rows.
  PlaceFigure(c, dealer, 560 - dealer.width / 2, 150);
  FillRect(c, 470, 320, 180, 100, kWood.at(3));
  for (int k = 0; k < 4; ++k) FillRect(c, 470, 330 + k * 24, 180, 3, kWood.at(1));
  FrameRect(c, 470, 320, 180, 100, kWood.at(0));
  for (int k = 0; k < 7; ++k) {
    // Seven rocks 22 pixels apart sit along the crate's top edge, each nudged 0 to 4 rows by a
    // fixed hash.
    const int rx = 490 + k * 22, ry = 312 + int(Hash(k, 9) % 5);
    FillEllipse(c, rx, ry, 7, 5, kCream.at(1));
    FillEllipse(c, rx - 2, ry - 1, 4, 3, kCream.at(3));
  }
  DarkPanel(c, 40, 110, 360, 250, kNeonGreen);
  DrawShadowText(c, "Sell your crack rocks,", 60, 128, 20, kWhite, kBlack, 2);
  DrawShadowText(c, "one rock a visit.", 60, 158, 20, kWhite, kBlack, 2);
  DrawShadowText(c, "A rock fetches", 60, 206, 20, kWhite, kBlack, 2);
  DrawNeonText(c, Dollars(kCrackWorthPerHoe), 60, 236, 30, kNeonGreen, 3);
  DrawShadowText(c, "for every hoe you own.", 60, 280, 20, kWhite, kBlack, 2);
  DrawShadowText(c, "Win rocks in street fights.", 60, 320, 16, kCream.at(2), kBlack, 1);
  c.prompts.push_back("A rock fetches " + Dollars(kCrackWorthPerHoe) +
                      " for every hoe you own, one rock a visit.");
  return c;
}

}  // namespace

// Pictures are appended in the order they are written. The hoe offers run from Hoe1.BMP up to one
// below kRosterSize, each named by how many hoes are owned.
void AddScreenPictures(PictureList& out) {
  out.push_back({"UpgradeHoes2.BMP", Upgrades()});
  out.push_back({"SellCrack2.BMP", CrackMarket()});
  out.push_back({"FightThugs.BMP", Fights()});
  for (int owned = 1; owned < kRosterSize; ++owned)
    out.push_back({"Hoe" + std::to_string(owned) + ".BMP", HoeOffer(owned)});
  out.push_back({"buypimpcrown.BMP", CrownOffer()});
  out.push_back({"gameover2.BMP", GameOver()});
}

}  // namespace gen
