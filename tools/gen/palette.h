// The one palette every picture carries, laid out as ramps of related colours so the art can
// shade and dither within a ramp.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gen {

struct Rgb {
  uint8_t r, g, b;
};

using Palette = std::array<Rgb, 256>;

// `count` neighbouring entries from dark to light.
struct Ramp {
  uint8_t first;
  uint8_t count;
  uint8_t at(int i) const {
    return static_cast<uint8_t>(first + (i < 0 ? 0 : i >= count ? count - 1 : i));
  }
  uint8_t darkest() const { return first; }
  uint8_t lightest() const { return static_cast<uint8_t>(first + count - 1); }
};

// Fixed entries.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kPurple = 130;       // (130, 0, 130): the game's panel and text colour
constexpr uint8_t kWhite = 255;        // also the sprites' see-through key
constexpr uint8_t kSpriteWhite = 254;  // white for sprite art, which may not use 255
constexpr uint8_t kLipstick = 249;
constexpr uint8_t kBlush = 250;
constexpr uint8_t kDarkLip = 248;
constexpr uint8_t kEyeWhite = 95;

constexpr Ramp kGray{1, 15};
constexpr Ramp kSky{16, 16};
constexpr Ramp kBrick{32, 12};
constexpr Ramp kAsphalt{44, 12};
constexpr Ramp kConcrete{56, 12};
constexpr Ramp kGrass{68, 12};
constexpr Ramp kGold{192, 12};
constexpr Ramp kWindow{204, 8};
constexpr Ramp kWood{212, 8};
constexpr Ramp kDusk{220, 16};
constexpr Ramp kMoney{236, 4};
constexpr Ramp kSteel{240, 4};
constexpr Ramp kCream{244, 4};

// Skin: five tones of three shades (shadow, base, light).
constexpr int kSkinTones = 5;
inline Ramp SkinRamp(int tone) {
  return Ramp{static_cast<uint8_t>(80 + 3 * tone), 3};
}
// Hair: five colours of three shades.
enum HairColor { kHairBlack, kHairBrown, kHairAuburn, kHairBlonde, kHairPink };
inline Ramp HairRamp(int color) {
  return Ramp{static_cast<uint8_t>(96 + 3 * color), 3};
}
// Clothes: twelve colours of four shades (dark, base, light, highlight).
enum ClothColor {
  kClothRed,
  kClothOrange,
  kClothYellow,
  kClothGreen,
  kClothPurple,
  kClothTeal,
  kClothBlue,
  kClothPink,
  kClothWhite,
  kClothCamel,
  kClothDenim,
  kClothBlack
};
inline Ramp ClothRamp(int color) {
  return Ramp{static_cast<uint8_t>(112 + 4 * color), 4};
}
// Neon: six colours of five shades (faint glow to white-hot core).
enum NeonColor { kNeonPink, kNeonCyan, kNeonYellow, kNeonGreen, kNeonOrange, kNeonViolet };
inline Ramp NeonRamp(int color) {
  return Ramp{static_cast<uint8_t>(160 + 5 * color), 5};
}

const Palette& GamePalette();
// Writes "PALDATA2.PAL": one line per entry, red green blue flags.
bool WritePaletteFile(const std::string& path);

}  // namespace gen
