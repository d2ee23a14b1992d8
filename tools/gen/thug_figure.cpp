// The men of the street: the four opponents of the fight screen and the crack dealer. Same
// design space and shading as the hoes.
#include "figure_pen.h"
#include "figures.h"
#include "game_tables.h"

namespace gen {
namespace {

// Colours and build of one thug: `skin` picks the ramp from SkinRamp, and `width` moves the legs,
// arms, hands and torso outward.
struct ThugLook {
  int skin;
  Ramp top, pants, shoes;
  int width;  // extra breadth of the shoulders, in design units
};

// The case after the switch covers a value outside the five listed thugs, giving all-black
// clothes, skin 0 and no extra breadth.
ThugLook LookOf(Thug who) {
  switch (who) {
    case Thug::Hobo:
      return {3, ClothRamp(kClothCamel), ClothRamp(kClothBlack), ClothRamp(kClothBlack), 0};
    case Thug::Bouncer:
      return {1, ClothRamp(kClothBlack), ClothRamp(kClothDenim), ClothRamp(kClothBlack), 26};
    case Thug::Rudd:
      return {4, ClothRamp(kClothGreen), ClothRamp(kClothGreen), ClothRamp(kClothWhite), 10};
    case Thug::Tull:
      return {0, ClothRamp(kClothRed), ClothRamp(kClothBlue), ClothRamp(kClothWhite), 20};
    case Thug::Dealer:
      return {2, ClothRamp(kClothBlack), ClothRamp(kClothBlack), ClothRamp(kClothBlack), 6};
  }
  return {0, ClothRamp(kClothBlack), ClothRamp(kClothBlack), ClothRamp(kClothBlack), 0};
}

}  // namespace

// Draws on `inner`, which is two pixels smaller than `c`, in a 320 x 400 design space, then copies
// it in at (1, 1). That leaves a one-pixel key-coloured margin, so the outline added last still
// fits inside the canvas.
Canvas DrawThug(Thug who, int w, int h) {
  Canvas c(w, h, kColorKey);
  Canvas inner(w - 2, h - 2, kColorKey);
  FigurePen p(inner, 320, 400);
  const ThugLook k = LookOf(who);
  const Ramp skin = SkinRamp(k.skin);
  const int b = k.width;
  // Legs and shoes.
  p.Poly({{116 - b / 3, 236}, {158, 236}, {154, 370}, {120 - b / 3, 370}});
  p.Poly({{162, 236}, {204 + b / 3, 236}, {200 + b / 3, 370}, {166, 370}});
  p.Shade(k.pants, 1);
  p.Poly({{108 - b / 3, 364}, {156, 364}, {158, 392}, {104 - b / 3, 392}});
  p.Poly({{164, 364}, {212 + b / 3, 364}, {216 + b / 3, 392}, {162, 392}});
  p.Shade(k.shoes, 1);
  // Arms, then the body over them.
  p.Thick(108 - b, 136, 94 - b, 246, 30 + b / 2);
  p.Thick(212 + b, 136, 226 + b, 246, 30 + b / 2);
  // The Tull and the Bouncer have bare arms in skin; the others have sleeves in their top's
  // colour.
  p.Shade(who == Thug::Tull || who == Thug::Bouncer ? skin : k.top, 1);
  // The hands sit at the arms' lower ends, with a radius of 16 + b/4 (22 for the Bouncer).
  p.Ellipse(94 - b, 256, 16 + b / 4, 16 + b / 4);
  p.Ellipse(226 + b, 256, 16 + b / 4, 16 + b / 4);
  p.Shade(skin, 1);
  // The Hobo's and the Dealer's coats reach down to 320, over the legs that start at 236; the
  // others' tops end at 244.
  const int hem = who == Thug::Hobo || who == Thug::Dealer ? 320 : 244;
  p.Poly({{106 - b, 126}, {214 + b, 126}, {206 + b / 2, hem}, {114 - b / 2, hem}});
  p.Shade(k.top, who == Thug::Dealer ? 2 : 1);
  // Neck and head.
  p.Rect(144, 96, 32, 34);
  p.Shade(skin, 0);
  p.Ellipse(160, 70, 36, 42);
  p.Shade(skin, 1);
  p.Dot(140, 66, 8, 8, kBlack);
  p.Dot(172, 66, 8, 8, kBlack);
  p.Dot(148, 98, 24, 4, skin.at(0));
  switch (who) {
    case Thug::Hobo:
      p.Ellipse(160, 96, 34, 26);  // beard
      p.Shade(HairRamp(kHairBrown), 1);
      p.Ellipse(160, 40, 38, 24);  // beanie
      p.Shade(ClothRamp(kClothRed), 1);
      p.Oval(190, 200, 14, 12, ClothRamp(kClothGreen).at(1));  // patches
      p.Oval(130, 280, 12, 10, ClothRamp(kClothDenim).at(1));
      break;
    case Thug::Bouncer:
      p.Dot(130, 60, 60, 14, kBlack);  // shades
      p.Dot(136, 62, 10, 3, kSky.at(10));
      p.Dot(138, 160, 44, 14, ClothRamp(kClothWhite).at(3));  // SECURITY stripe
      break;
    case Thug::Rudd:
      p.Ellipse(160, 36, 38, 18);
      p.Shade(HairRamp(kHairBlack), 1);
      p.Dot(140, 90, 40, 6, HairRamp(kHairBlack).at(0));  // moustache
      p.Poly({{144, 126}, {176, 126}, {160, 200}});       // shirt and tie
      p.Fill(ClothRamp(kClothWhite).at(3));
      p.Poly({{154, 130}, {166, 130}, {160, 196}});
      p.Fill(ClothRamp(kClothRed).at(1));
      // Eight gold dots on a curve: y is 144 at x 160 and 157 at x 132 and 188.
      for (int x = 132; x <= 188; x += 8)
        p.Oval(x, 144 + (x - 160) * (x - 160) / 60, 4, 4, kGold.at(9));
      break;
    case Thug::Tull:
      p.Rect(148, 20, 24, 30);  // mohawk
      p.Shade(HairRamp(kHairBlack), 1);
      p.Rect(112, 208, 96, 30);  // champion's belt
      p.Shade(kGold, 8);
      p.Oval(160, 222, 20, 20, kGold.at(11));
      p.Oval(160, 222, 10, 10, kLipstick);
      break;
    case Thug::Dealer:
      p.Ellipse(160, 38, 70, 12);  // wide hat
      p.Rect(124, 10, 72, 30);
      p.Shade(ClothRamp(kClothBlack), 2);
      p.Dot(124, 30, 72, 6, ClothRamp(kClothPurple).at(2));
      p.Dot(130, 60, 60, 14, kBlack);
      break;
  }
  Blit(c, inner, 1, 1);
  OutlineFigure(c, kColorKey, kSky.at(0));
  return c;
}

}  // namespace gen
