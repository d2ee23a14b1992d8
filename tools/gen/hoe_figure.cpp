// The ten hoes: cartoon women in flashy seventies street fashion, fully clothed, each told apart
// at a glance by her hair, skin and outfit. Drawn in a 320 x 400 design space.
#include <array>

#include "figure_pen.h"
#include "figures.h"
#include "game_tables.h"

namespace gen {
namespace {

// Hair styles, one per look; HairBack draws what sits behind the head and HairFront what falls
// over the forehead, and each switch handles every style.
enum class Hair { Afro, Long, Curly, Bob, Beehive, Feathered, Straight, Ponytail, Wavy, Puffs };
enum class Outfit { Jumpsuit, TopAndFlares, Maxi, KneeDress, CoatOverDress };

// One hoe's look. `skin` picks a SkinRamp and `hair_color` a HairRamp. `main` colours the torso,
// the skirt, jumpsuit trousers and the sleeves, except that CoatOverDress sleeves take `second`,
// as do the TopAndFlares trousers and the coat. The seven flags are listed in this order in every
// row of Looks.
struct HoeLook {
  int skin;
  Hair hair;
  int hair_color;
  Outfit outfit;
  Ramp main;    // dress, jumpsuit or top
  Ramp second;  // flares or coat
  Ramp shoes;
  bool sunglasses, hoops, belt, stole, hat, necklace, spots;
};

// Keeps the rows of Looks short.
Ramp Cloth(int c) {
  return ClothRamp(c);
}
// The middle shade of a ramp: long ramps such as gold sit higher up.
int Mid(const Ramp& r) {
  // Shade colours with base - 1, base and base + 1, so a base of 1 uses entries 0 to 2 of a short
  // ramp; a ramp of 12 entries gets 12 * 2 / 3 = 8 and uses 7 to 9.
  return r.count > 4 ? r.count * 2 / 3 : 1;
}

// Built once on the first call and kept; row n - 1 is hoe n, the same order as kHoeNames.
const std::array<HoeLook, kRosterSize>& Looks() {
  static const std::array<HoeLook, kRosterSize> looks = {{
      {0, Hair::Afro, kHairBlack, Outfit::Jumpsuit, Cloth(kClothOrange), Cloth(kClothOrange), kGold,
       false, true, true, false, false, false, false},
      {3, Hair::Long, kHairBlonde, Outfit::Maxi, Cloth(kClothPink), Cloth(kClothPink),
       Cloth(kClothWhite), false, false, false, true, false, false, false},
      {2, Hair::Curly, kHairAuburn, Outfit::KneeDress, Cloth(kClothTeal), Cloth(kClothTeal),
       Cloth(kClothWhite), false, true, false, false, false, false, false},
      {3, Hair::Bob, kHairPink, Outfit::Jumpsuit, Cloth(kClothPurple), Cloth(kClothPurple),
       Cloth(kClothBlack), true, false, true, false, false, false, false},
      {1, Hair::Beehive, kHairBlack, Outfit::KneeDress, Cloth(kClothRed), Cloth(kClothRed),
       Cloth(kClothBlack), false, false, false, false, false, true, false},
      {4, Hair::Feathered, kHairBrown, Outfit::TopAndFlares, Cloth(kClothYellow),
       Cloth(kClothDenim), Cloth(kClothCamel), false, true, false, false, true, false, false},
      {2, Hair::Straight, kHairBlack, Outfit::Jumpsuit, Cloth(kClothWhite), Cloth(kClothWhite),
       kGold, false, true, true, false, false, false, false},
      {3, Hair::Ponytail, kHairAuburn, Outfit::CoatOverDress, Cloth(kClothBlue), Cloth(kClothGreen),
       Cloth(kClothBlack), false, false, false, false, false, true, false},
      {0, Hair::Wavy, kHairPink, Outfit::Maxi, kGold, kGold, Cloth(kClothWhite), false, true, false,
       false, false, false, false},
      {1, Hair::Puffs, kHairBrown, Outfit::CoatOverDress, Cloth(kClothRed), Cloth(kClothCamel),
       Cloth(kClothRed), true, true, false, false, false, false, true},
  }};
  return looks;
}

// Drawn first so that the head and body cover its middle; every shape here joins one part and is
// shaded in one call.
void HairBack(FigurePen& p, const HoeLook& k) {
  switch (k.hair) {
    case Hair::Afro:
      p.Ellipse(160, 62, 66, 58);
      break;
    case Hair::Long:
      p.Poly({{118, 60}, {202, 60}, {214, 210}, {106, 210}});
      p.Ellipse(160, 62, 44, 40);
      break;
    case Hair::Curly:
      // Seven curls from x 104 to 218, every other one 14 units lower.
      for (int i = 0; i < 7; ++i) p.Ellipse(104 + i * 19, 70 + (i % 2) * 14, 26, 30);
      p.Ellipse(160, 60, 54, 46);
      p.Ellipse(120, 130, 26, 26), p.Ellipse(200, 130, 26, 26);
      break;
    case Hair::Bob:
      p.Ellipse(160, 72, 50, 50);
      break;
    case Hair::Beehive:
      p.Ellipse(160, 32, 40, 48);
      p.Ellipse(160, 70, 42, 38);
      break;
    case Hair::Feathered:
      p.Ellipse(160, 74, 58, 54);
      break;
    case Hair::Straight:
      p.Poly({{122, 60}, {198, 60}, {206, 180}, {114, 180}});
      p.Ellipse(160, 62, 40, 38);
      break;
    case Hair::Ponytail:
      p.Ellipse(160, 64, 40, 40);
      p.Poly({{196, 44}, {236, 70}, {244, 170}, {214, 150}});
      break;
    case Hair::Wavy:
      p.Ellipse(160, 64, 48, 44);
      // Five curls down each side, centres 26 apart from y 90 to 194, odd ones jogged 6 units
      // inwards.
      for (int i = 0; i < 5; ++i)
        p.Ellipse(112 + (i % 2) * 6, 90 + i * 26, 18, 18),
            p.Ellipse(208 - (i % 2) * 6, 90 + i * 26, 18, 18);
      break;
    case Hair::Puffs:
      p.Ellipse(160, 56, 40, 36);
      p.Ellipse(108, 46, 28, 28);
      p.Ellipse(212, 46, 28, 28);
      break;
  }
  p.Shade(HairRamp(k.hair_color), 1);
}

// Called after Head, so the fringe lies over the forehead.
void HairFront(FigurePen& p, const HoeLook& k) {
  const Ramp hair = HairRamp(k.hair_color);
  switch (k.hair) {
    case Hair::Afro:
      p.Poly({{122, 56}, {198, 56}, {192, 38}, {128, 38}});
      p.Ellipse(160, 36, 44, 16);
      break;
    case Hair::Long:
    case Hair::Straight:
      p.Ellipse(160, 40, 38, 16);
      p.Poly({{126, 42}, {194, 42}, {198, 70}, {184, 50}, {136, 50}, {122, 70}});
      break;
    case Hair::Curly:
      for (int i = 0; i < 4; ++i) p.Ellipse(130 + i * 20, 40 + (i % 2) * 6, 14, 12);
      break;
    case Hair::Bob:
      p.Poly({{122, 36}, {198, 36}, {196, 60}, {124, 60}});
      p.Ellipse(160, 36, 38, 14);
      break;
    case Hair::Beehive:
      p.Ellipse(160, 42, 36, 12);
      break;
    case Hair::Feathered:
      p.Ellipse(140, 42, 26, 14);
      p.Ellipse(182, 42, 26, 14);
      break;
    case Hair::Ponytail:
      p.Ellipse(160, 40, 38, 14);
      break;
    case Hair::Wavy:
      p.Ellipse(150, 40, 32, 14);
      p.Ellipse(184, 46, 20, 14);
      break;
    case Hair::Puffs:
      p.Ellipse(160, 38, 36, 12);
      break;
  }
  p.Shade(hair, 1);
  // Drawn after the Shade call has closed the hair part, so Fill colours only the band.
  if (k.hair == Hair::Straight) {  // a headband in neon pink
    p.Rect(124, 40, 72, 8);
    p.Fill(NeonRamp(kNeonPink).at(2));
  }
}

// Each leg is shaded as its own part so each gets its own lit and shaded side. Legs drawn in skin
// under a Maxi are later covered by its skirt, which reaches y 376.
void Legs(FigurePen& p, const HoeLook& k) {
  const Ramp skin = SkinRamp(k.skin);
  switch (k.outfit) {
    case Outfit::Jumpsuit:
    case Outfit::TopAndFlares: {
      // Bell-bottoms: narrow at the knee, flaring over the shoes.
      const Ramp pants = k.outfit == Outfit::Jumpsuit ? k.main : k.second;
      // Inner edge 154 and outer edge 122 at the knee widen to 162 and 112 at the hem.
      p.Poly({{114, 240}, {158, 240}, {154, 310}, {162, 372}, {112, 372}, {122, 310}});
      p.Shade(pants, Mid(pants));
      p.Poly({{162, 240}, {206, 240}, {198, 310}, {210, 372}, {160, 372}, {166, 310}});
      p.Shade(pants, Mid(pants));
      return;
    }
    default:
      p.Poly({{126, 250}, {156, 250}, {150, 366}, {132, 366}});
      p.Shade(skin, 1);
      p.Poly({{164, 250}, {194, 250}, {188, 366}, {170, 366}});
      p.Shade(skin, 1);
      if (k.outfit == Outfit::KneeDress || k.outfit == Outfit::CoatOverDress) {
        // Knee boots.
        p.Poly({{128, 300}, {154, 300}, {150, 368}, {130, 368}});
        p.Shade(k.shoes, Mid(k.shoes));
        p.Poly({{166, 300}, {192, 300}, {188, 368}, {170, 368}});
        p.Shade(k.shoes, Mid(k.shoes));
      }
  }
}

// The sole tops share one part at the middle shade; the lower strips share another one entry
// darker.
void Shoes(FigurePen& p, const HoeLook& k) {
  // Platform shoes: a thick sole under each foot.
  p.Poly({{112, 362}, {156, 362}, {158, 384}, {110, 384}});
  p.Poly({{164, 362}, {208, 362}, {210, 384}, {162, 384}});
  p.Shade(k.shoes, Mid(k.shoes));
  p.Rect(110, 384, 48, 10);
  p.Rect(162, 384, 48, 10);
  p.Shade(k.shoes, Mid(k.shoes) - 1);
}

// Drawn after Legs and Shoes so the skirt covers the tops of the legs; the coat tails come first
// so the torso covers them.
void Body(FigurePen& p, const HoeLook& k) {
  // Coat tails behind the body.
  if (k.outfit == Outfit::CoatOverDress) {
    p.Poly({{108, 128}, {212, 128}, {232, 340}, {88, 340}});
    p.Shade(k.second, 0);
  }
  // Torso, modest neckline.
  p.Poly({{112, 128},
          {148, 122},
          {160, 140},
          {172, 122},
          {208, 128},
          {196, 200},
          {208, 246},
          {112, 246},
          {124, 200}});
  // The skirt joins the torso's part, so both are shaded in one call.
  switch (k.outfit) {
    case Outfit::Maxi:
      p.Poly({{114, 240}, {206, 240}, {226, 376}, {94, 376}});
      break;
    case Outfit::KneeDress:
    case Outfit::CoatOverDress:
      p.Poly({{112, 240}, {208, 240}, {222, 300}, {98, 300}});
      break;
    default:
      break;
  }
  p.Shade(k.main, Mid(k.main));
  if (k.outfit == Outfit::Maxi) {  // a ruffle at the hem
    // Ellipse centres at x 110, 130, up to 230: seven frills along the hem.
    for (int x = 100; x < 222; x += 20) p.Ellipse(x + 10, 374, 12, 7);
    p.Shade(k.main, Mid(k.main) + 1);
  }
  if (k.outfit == Outfit::CoatOverDress) {
    // Open coat: two front panels and a wide collar.
    p.Poly({{108, 128}, {140, 132}, {132, 340}, {94, 340}});
    p.Shade(k.second, 1);
    p.Poly({{180, 132}, {212, 128}, {226, 340}, {188, 340}});
    p.Shade(k.second, 1);
    if (k.spots) {
      for (int i = 0; i < 18; ++i) {
        // Odd i fall on the left panel, even i on the right: i = 1 gives x 109, i = 2 gives x 212,
        // each spot 10 units lower than the last.
        const int x = i % 2 ? 102 + (i * 7) % 30 : 190 + (i * 11) % 28;
        p.Oval(x, 150 + i * 10, 4, 3, ClothRamp(kClothBlack).at(1));
      }
    }
    // Both collar points form one part, shaded two entries up.
    p.Poly({{112, 126}, {148, 124}, {138, 170}});
    p.Poly({{172, 124}, {208, 126}, {182, 170}});
    p.Shade(k.second, 2);
  }
  if (k.belt) {
    p.Rect(122, 196, 76, 12);
    p.Shade(kGold, 8);
    p.Dot(152, 194, 16, 16, kGold.at(10));
  }
  if (k.stole) {
    // Six fur puffs across the shoulders, the two end ones 8 units lower, plus a hanging end on
    // the left.
    for (int i = 0; i < 6; ++i) p.Ellipse(112 + i * 19, 132 + (i == 0 || i == 5 ? 8 : 0), 18, 16);
    p.Ellipse(106, 170, 12, 30);
    p.Shade(ClothRamp(kClothWhite), 2);
  }
}

// Drawn after Body so the arms lie over the torso. Each arm's two segments form one part; each
// hand is its own part in skin.
void Arms(FigurePen& p, const HoeLook& k) {
  const Ramp sleeve = k.outfit == Outfit::CoatOverDress ? k.second : k.main;
  const Ramp skin = SkinRamp(k.skin);
  // Left arm bent, hand on the hip.
  p.Thick(114, 134, 82, 198, 24);
  p.Thick(82, 198, 112, 232, 22);
  p.Shade(sleeve, Mid(sleeve));
  p.Ellipse(118, 232, 12, 12);
  p.Shade(skin, 1);
  // Right arm down, holding a purse.
  p.Thick(206, 134, 224, 204, 24);
  p.Thick(224, 204, 228, 250, 22);
  p.Shade(sleeve, Mid(sleeve));
  p.Ellipse(228, 260, 12, 13);
  p.Shade(skin, 1);
  p.Poly({{206, 262}, {254, 262}, {258, 304}, {202, 304}});
  // A white purse against a Maxi, black otherwise.
  p.Shade(k.outfit == Outfit::Maxi ? ClothRamp(kClothWhite) : ClothRamp(kClothBlack), 2);
  p.Dot(226, 262, 8, 6, kGold.at(9));
  // Two strap lines meet at (228, 246) above the purse.
  p.Stroke(214, 262, 228, 246, kGold.at(7));
  p.Stroke(246, 262, 228, 246, kGold.at(7));
}

// `detailed` adds the larger eyes, blush, nose and lip line; the neck is shaded a step darker than
// the face.
void Head(FigurePen& p, const HoeLook& k, bool detailed) {
  const Ramp skin = SkinRamp(k.skin);
  p.Rect(146, 100, 28, 32);
  p.Shade(skin, 0);
  p.Ellipse(126, 76, 7, 10);
  p.Ellipse(194, 76, 7, 10);
  p.Ellipse(160, 72, 34, 42);
  p.Shade(skin, 1);
  if (k.necklace) {
    for (int x = 142; x <= 178; x += 9)
      p.Oval(x, 132 + (x - 160) * (x - 160) / 80, 4, 4, ClothRamp(kClothWhite).at(3));
  }
  // Face.
  if (k.sunglasses) {
    p.Oval(145, 72, 14, 10, kBlack);
    p.Oval(175, 72, 14, 10, kBlack);
    p.Dot(150, 70, 20, 3, kBlack);
    p.Dot(138, 66, 6, 3, kSky.at(9));
    p.Dot(168, 66, 6, 3, kSky.at(9));
  } else if (detailed) {
    for (int side = -1; side <= 1; side += 2) {
      const int ex = 160 + side * 15;
      p.Oval(ex, 74, 8, 6, kEyeWhite);
      p.Oval(ex, 74, 4, 5, kSky.at(2));
      p.Dot(ex - 10, 66, 20, 3, kBlack);                               // lashes
      p.Stroke(ex - 9, 58, ex + 8, 56, HairRamp(k.hair_color).at(0));  // brow
    }
  } else {
    p.Dot(143, 70, 7, 7, kBlack);
    p.Dot(171, 70, 7, 7, kBlack);
  }
  if (detailed) {
    p.Oval(138, 90, 7, 4, kBlush);
    p.Oval(182, 90, 7, 4, kBlush);
    p.Stroke(160, 78, 156, 92, skin.at(0));
  }
  p.Oval(160, 99, 10, 5, kLipstick);
  if (detailed) p.Dot(152, 98, 16, 1, kDarkLip);
  if (k.hoops) {
    // Rings are drawn straight onto the canvas, so design units are turned into pixels here with
    // X, Y and Size.
    RingEllipse(p.canvas(), p.X(126), p.Y(96), p.Size(8), p.Size(8), p.Size(3) > 1 ? p.Size(3) : 1,
                kGold.at(9));
    RingEllipse(p.canvas(), p.X(194), p.Y(96), p.Size(8), p.Size(8), p.Size(3) > 1 ? p.Size(3) : 1,
                kGold.at(9));
  }
}

// Brim, then crown, then a red band filled over the crown.
void Hat(FigurePen& p) {
  p.Ellipse(160, 34, 78, 14);
  p.Shade(ClothRamp(kClothCamel), 1);
  p.Ellipse(160, 22, 38, 20);
  p.Rect(122, 22, 76, 14);
  p.Shade(ClothRamp(kClothCamel), 2);
  p.Rect(122, 28, 76, 7);
  p.Fill(ClothRamp(kClothRed).at(2));
}

}  // namespace

// Hoe numbers wrap by the roster size, so 11 draws hoe 1. Parts are drawn back to front, so a
// later call covers an earlier one and the order matters.
Canvas DrawHoe(int number, int w, int h) {
  Canvas c(w, h, kColorKey);
  const HoeLook& k = Looks()[(number - 1) % kRosterSize];
  // One pixel of room all round for the outline.
  Canvas inner(w - 2, h - 2, kColorKey);
  FigurePen p(inner, 320, 400);
  // The 120-wide title-page hoes get the detailed face; the 64-wide crown-page ones do not.
  const bool detailed = w >= 120;
  HairBack(p, k);
  Legs(p, k);
  Shoes(p, k);
  Body(p, k);
  Arms(p, k);
  Head(p, k, detailed);
  HairFront(p, k);
  if (k.hat) Hat(p);
  Blit(c, inner, 1, 1);
  OutlineFigure(c, kColorKey, kSky.at(0));
  return c;
}

}  // namespace gen
