// The player: a pimp in a purple long coat with a fur collar, a wide-brimmed hat with a pink
// feather, shades, a gold chain and white platform shoes. 15 x 23 pixels per frame.
#include <utility>

#include "figure_pen.h"
#include "figures.h"
#include "game_tables.h"

namespace gen {
namespace {

struct Colors {
  uint8_t coat_dark = ClothRamp(kClothPurple).at(1);
  uint8_t coat = ClothRamp(kClothPurple).at(2);
  uint8_t coat_light = ClothRamp(kClothPurple).at(3);
  uint8_t fur = ClothRamp(kClothWhite).at(3);
  uint8_t fur_shade = ClothRamp(kClothWhite).at(1);
  uint8_t gold = kGold.at(9);
  uint8_t gold_dark = kGold.at(5);
  uint8_t skin = SkinRamp(1).at(1);
  uint8_t skin_dark = SkinRamp(1).at(0);
  uint8_t hair = HairRamp(kHairBlack).at(1);
  uint8_t shirt = ClothRamp(kClothBlack).at(1);
  uint8_t shoe = ClothRamp(kClothWhite).at(2);
  uint8_t feather = NeonRamp(kNeonPink).at(2);
  uint8_t feather_light = NeonRamp(kNeonPink).at(3);
};

void Hat(Canvas& c, const Colors& k, bool side) {
  FillRect(c, 5, 1, 5, 3, k.coat);
  FillRect(c, 5, 1, 1, 3, k.coat_light);
  FillRect(c, 5, 3, 5, 1, k.gold);
  FillRect(c, side ? 2 : 2, 4, side ? 10 : 11, 1, k.coat_dark);
  // The feather sticks up behind the band.
  c.Set(10, 2, k.feather);
  c.Set(10, 1, k.feather);
  c.Set(11, 0, k.feather_light);
  c.Set(11, 1, k.feather);
}

void FrontOrBack(Canvas& c, const Colors& k, bool back, int pose) {
  Hat(c, k, false);
  // Head.
  FillRect(c, 5, 5, 5, 4, back ? k.hair : k.skin);
  FillRect(c, 6, 9, 3, 1, back ? k.hair : k.skin);
  if (!back) {
    FillRect(c, 9, 5, 1, 4, k.skin_dark);
    FillRect(c, 5, 6, 2, 1, kBlack);
    FillRect(c, 8, 6, 2, 1, kBlack);
    c.Set(7, 6, kBlack);
    c.Set(5, 6, kSky.at(8));
    c.Set(7, 8, k.skin_dark);
  }
  // Arms swing against the legs.
  const int left_arm = pose == 1 ? -1 : pose == 2 ? 1 : 0;
  const int right_arm = -left_arm;
  FillRect(c, 1, 11 + left_arm, 2, 6, k.coat_dark);
  FillRect(c, 1, 17 + left_arm, 2, 1, k.skin);
  FillRect(c, 12, 11 + right_arm, 2, 6, k.coat_dark);
  FillRect(c, 12, 17 + right_arm, 2, 1, k.skin);
  // Coat.
  FillRect(c, 3, 11, 9, 4, k.coat);
  FillRect(c, 2, 15, 11, 4, k.coat);
  FillRect(c, 3, 11, 1, 8, k.coat_light);
  FillRect(c, 10, 11, 2, 8, k.coat_dark);
  if (back) {
    FillRect(c, 7, 13, 1, 6, k.coat_dark);
  } else {
    FillRect(c, 6, 11, 3, 7, k.shirt);
    c.Set(6, 12, k.gold);
    c.Set(7, 13, k.gold);
    c.Set(8, 12, k.gold);
    c.Set(7, 14, k.gold_dark);
  }
  // Fur collar.
  FillRect(c, 3, 10, 9, 1, k.fur);
  FillRect(c, 3, 11, 2, 2, back ? k.fur_shade : k.fur);
  FillRect(c, 10, 11, 2, 2, k.fur_shade);
  // Legs and shoes: one foot lifted on each walking pose.
  const int lift_left = pose == 1 ? 1 : 0, lift_right = pose == 2 ? 1 : 0;
  FillRect(c, 4, 19, 3, 2 - lift_left, k.coat_dark);
  FillRect(c, 3, 21 - lift_left, 4, 1, k.shoe);
  FillRect(c, 8, 19, 3, 2 - lift_right, k.coat_dark);
  FillRect(c, 8, 21 - lift_right, 4, 1, k.shoe);
}

// Facing left; the right-facing frames are its mirror image.
void Side(Canvas& c, const Colors& k, int pose) {
  Hat(c, k, true);
  FillRect(c, 5, 5, 5, 4, k.skin);
  FillRect(c, 6, 9, 3, 1, k.skin);
  FillRect(c, 8, 5, 2, 4, k.hair);
  c.Set(4, 7, k.skin);
  FillRect(c, 4, 6, 3, 1, kBlack);
  c.Set(6, 8, k.skin_dark);
  // Back leg, coat, then the front leg.
  const int front_x = pose == 1 ? 3 : pose == 2 ? 5 : 6;
  const int back_x = pose == 1 ? 8 : pose == 2 ? 7 : 6;
  FillRect(c, back_x, 19, 3, 2, k.coat_dark);
  FillRect(c, back_x - 1, 21, 4, 1, k.fur_shade);
  FillRect(c, 4, 11, 7, 8, k.coat);
  FillRect(c, 4, 11, 1, 8, k.coat_light);
  FillRect(c, 9, 11, 2, 8, k.coat_dark);
  FillRect(c, 5, 10, 6, 1, k.fur);
  FillRect(c, 4, 11, 2, 2, k.fur);
  FillRect(c, front_x, 19, 3, 2, k.coat_dark);
  FillRect(c, front_x - 1, 21, 4, 1, k.shoe);
  // The arm swings with the stride and carries a gold cane.
  const int hand_x = pose == 1 ? 4 : pose == 2 ? 8 : 6;
  FillRect(c, 6, 11, 3, 4, k.coat_dark);
  FillRect(c, std::min(hand_x, 6), 15, 3, 1, k.coat_dark);
  FillRect(c, hand_x, 16, 2, 1, k.skin);
  Line(c, hand_x - 1, 16, hand_x - 2, 21, k.gold);
  c.Set(hand_x - 1, 15, k.gold);
}

Canvas Mirror(const Canvas& c) {
  Canvas m(c.width, c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) m.Set(c.width - 1 - x, y, c.Get(x, y));
  return m;
}

}  // namespace

Canvas DrawPlayerFrame(int facing, int pose) {
  Canvas c(kPlayerSheet.frame_width, kPlayerSheet.frame_height, kColorKey);
  const Colors k;
  if (facing == 0 || facing == 2)
    FrontOrBack(c, k, facing == 2, pose);
  else
    Side(c, k, pose);
  OutlineFigure(c, kColorKey, kSky.at(0));
  return facing == 3 ? Mirror(c) : c;
}

Canvas DrawPimp(int w, int h) {
  Canvas c(w, h, kColorKey);
  Canvas inner(w - 2, h - 2, kColorKey);
  FigurePen p(inner, 320, 400);
  const Ramp coat = ClothRamp(kClothPurple), fur = ClothRamp(kClothWhite), skin = SkinRamp(1);
  // Legs in purple slacks and white platform shoes.
  p.Poly({{122, 250}, {158, 250}, {156, 366}, {124, 366}});
  p.Poly({{162, 250}, {198, 250}, {196, 366}, {164, 366}});
  p.Shade(coat, 1);
  p.Poly({{110, 362}, {158, 362}, {160, 394}, {106, 394}});
  p.Poly({{162, 362}, {210, 362}, {214, 394}, {160, 394}});
  p.Shade(fur, 2);
  // The long coat, open over a black shirt.
  p.Poly({{104, 126}, {216, 126}, {240, 346}, {80, 346}});
  p.Shade(coat, 2);
  p.Poly({{142, 126}, {178, 126}, {172, 250}, {148, 250}});
  p.Shade(ClothRamp(kClothBlack), 1);
  // Fur collar and lapels.
  for (int i = 0; i < 7; ++i) p.Ellipse(106 + i * 18, 128 + (i == 0 || i == 6 ? 6 : 0), 16, 14);
  p.Thick(126, 140, 138, 330, 22);
  p.Thick(194, 140, 182, 330, 22);
  p.Shade(fur, 2);
  // Arms, the right one resting on a gold cane.
  p.Thick(108, 136, 86, 244, 28);
  p.Thick(212, 136, 236, 232, 28);
  p.Shade(coat, 1);
  p.Ellipse(86, 254, 14, 14);
  p.Ellipse(238, 242, 14, 14);
  p.Shade(skin, 1);
  p.Thick(244, 236, 252, 392, 8);
  p.Shade(kGold, 8);
  p.Ellipse(242, 232, 12, 10);
  p.Shade(kGold, 10);
  // Gold chain with a dollar medallion.
  for (int x = 144; x <= 176; x += 6)
    p.Oval(x, 132 + (x - 160) * (x - 160) / 12, 3, 3, kGold.at(9));
  p.Oval(160, 190, 14, 14, kGold.at(9));
  p.Oval(160, 190, 10, 10, kGold.at(6));
  p.Dot(158, 180, 4, 20, kGold.at(11));
  // Head: shades, goatee and a grin.
  p.Rect(146, 100, 28, 30);
  p.Shade(skin, 0);
  p.Ellipse(160, 74, 34, 40);
  p.Shade(skin, 1);
  p.Oval(145, 72, 14, 9, kBlack);
  p.Oval(175, 72, 14, 9, kBlack);
  p.Dot(150, 70, 20, 3, kGold.at(9));
  p.Dot(138, 67, 6, 3, kSky.at(10));
  p.Dot(168, 67, 6, 3, kSky.at(10));
  p.Dot(146, 94, 28, 5, fur.at(3));
  p.Dot(146, 92, 28, 2, kDarkLip);
  p.Oval(160, 110, 8, 6, HairRamp(kHairBlack).at(1));
  // The hat: a wide purple brim, a gold band and a pink feather.
  p.Poly({{196, 30}, {246, -10}, {262, 0}, {214, 40}});
  p.Shade(NeonRamp(kNeonPink), 2);
  p.Ellipse(160, 42, 92, 16);
  p.Shade(coat, 1);
  p.Poly({{116, 42}, {124, 2}, {196, 2}, {204, 42}});
  p.Shade(coat, 2);
  p.Rect(118, 28, 84, 10);
  p.Shade(kGold, 9);
  Blit(c, inner, 1, 1);
  OutlineFigure(c, kColorKey, kSky.at(0));
  return c;
}

}  // namespace gen
