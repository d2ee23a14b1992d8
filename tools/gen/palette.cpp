/*
 * Builds the game's indexed colour table once and writes it out as a text file. Build fills fixed
 * index ranges in three ways: named ramps through FillRamp, which draws straight lines between key
 * colours; hand-picked groups of shades through Put, which writes consecutive entries; and single
 * entries set by index. GamePalette keeps the result in a function-local static, so the drawing
 * code and WritePaletteFile read one shared table.
 */
#include "palette.h"

#include <cstdio>
#include <initializer_list>

namespace gen {
namespace {

// Fills `count` entries from `first` by straight lines through the key colours.
void FillRamp(Palette& p, int first, int count, std::initializer_list<Rgb> keys) {
  // For example, three keys over count 5 give segments = 2; then i = 2 gives pos 1000, seg 1 and t
  // 0, which is exactly the middle key.
  const Rgb* k = keys.begin();
  const int segments = static_cast<int>(keys.size()) - 1;
  for (int i = 0; i < count; ++i) {
    // A single key would make seg -1, and a single entry would divide by zero below, so both cases
    // take the first key.
    if (segments == 0 || count == 1) {
      p[first + i] = k[0];
      continue;
    }
    // Position in units of 1/1000 along the whole ramp.
    const int pos = i * segments * 1000 / (count - 1);
    // The last entry has pos = segments * 1000, one past the last segment. Clamping gives seg =
    // segments - 1 with t = 1000, which is exactly the last key.
    const int seg = pos / 1000 < segments ? pos / 1000 : segments - 1;
    const int t = pos - seg * 1000;
    auto mix = [t](uint8_t a, uint8_t b) {
      // Adding 500 rounds to the nearest value. The two weights sum to 1000, so each result lies
      // between the two key values.
      return static_cast<uint8_t>((a * (1000 - t) + b * t + 500) / 1000);
    };
    p[first + i] = {mix(k[seg].r, k[seg + 1].r), mix(k[seg].g, k[seg + 1].g),
                    mix(k[seg].b, k[seg + 1].b)};
  }
}

// The caller must keep first plus the number of colours within the table.
void Put(Palette& p, int first, std::initializer_list<Rgb> colors) {
  for (const Rgb& c : colors) p[first++] = c;
}

Palette Build() {
  Palette p{};
  p[kBlack] = {0, 0, 0};
  FillRamp(p, kGray.first, kGray.count, {{16, 16, 20}, {240, 240, 244}});
  FillRamp(p, kSky.first, kSky.count, {{4, 2, 14}, {16, 14, 48}, {44, 40, 110}, {90, 90, 170}});
  FillRamp(p, kBrick.first, kBrick.count, {{34, 10, 12}, {110, 36, 30}, {196, 104, 80}});
  FillRamp(p, kAsphalt.first, kAsphalt.count, {{14, 14, 22}, {60, 60, 76}, {150, 150, 168}});
  FillRamp(p, kConcrete.first, kConcrete.count, {{36, 30, 40}, {110, 100, 108}, {206, 196, 188}});
  FillRamp(p, kGrass.first, kGrass.count, {{4, 26, 12}, {30, 100, 40}, {130, 220, 90}});
  // Skin: shadow, base, light per tone.
  Put(p, 80,
      {{58, 32, 22},
       {92, 54, 36},
       {128, 82, 56},  // deep
       {110, 62, 36},
       {152, 94, 58},
       {190, 128, 86},  // brown
       {166, 110, 70},
       {206, 148, 100},
       {232, 184, 140},  // tan
       {206, 146, 118},
       {238, 190, 160},
       {252, 222, 198},  // light
       {146, 106, 66},
       {190, 150, 100},
       {222, 188, 138}});  // olive
  p[kEyeWhite] = {236, 236, 230};
  // Hair fills 96 to 110 as five colours of three shades each, shadow to light. The skin list
  // before it fills 80 to 94 the same way.
  Put(p, 96,
      {{14, 10, 16},
       {38, 28, 38},
       {76, 60, 80},  // black
       {58, 32, 16},
       {98, 58, 30},
       {146, 96, 54},  // brown
       {118, 28, 14},
       {176, 56, 24},
       {222, 104, 50},  // auburn
       {168, 126, 46},
       {222, 182, 80},
       {252, 230, 146},  // blonde
       {186, 60, 150},
       {240, 120, 200},
       {255, 196, 236}});  // pink wig
  // 111 is the single entry between the hair list and the clothing list.
  p[111] = {150, 150, 170};
  // Twelve clothing colours of four shades each, darkest first, fill 112 to 159.
  Put(p, 112, {{80, 0, 12},     {150, 10, 30},   {212, 40, 52},   {252, 122, 112},  // red
               {110, 40, 0},    {190, 80, 10},   {240, 132, 30},  {255, 192, 110},  // orange
               {120, 98, 0},    {200, 168, 10},  {246, 220, 40},  {255, 246, 152},  // yellow
               {0, 60, 22},     {10, 122, 42},   {52, 182, 72},   {150, 232, 140},  // green
               {50, 0, 60},     {90, 0, 100},    {130, 0, 130},   {190, 82, 200},   // purple
               {0, 70, 82},     {0, 130, 142},   {30, 190, 192},  {140, 240, 230},  // teal
               {10, 20, 90},    {30, 52, 172},   {72, 102, 232},  {160, 190, 255},  // blue
               {110, 10, 62},   {190, 40, 112},  {242, 90, 162},  {255, 172, 212},  // pink
               {120, 120, 132}, {180, 180, 192}, {226, 226, 232}, {246, 246, 248},  // white
               {90, 60, 20},    {150, 110, 50},  {202, 160, 92},  {240, 212, 152},  // camel
               {20, 40, 82},    {40, 72, 132},   {82, 112, 172},  {150, 180, 222},  // denim
               {8, 8, 12},      {26, 24, 34},    {52, 48, 62},    {92, 86, 106}});  // black
  // Six hues of five shades each, from dark to near white, fill 160 to 189.
  Put(p, 160, {{60, 0, 40}, {140, 10, 92}, {255, 40, 172}, {255, 132, 222}, {255, 222, 246},
               {0, 40, 62}, {0, 102, 142}, {0, 222, 255},  {122, 246, 255}, {222, 255, 255},
               {60, 50, 0}, {142, 122, 0}, {255, 232, 0},  {255, 246, 122}, {255, 255, 222},
               {0, 50, 12}, {0, 122, 32},  {42, 255, 82},  {152, 255, 162}, {226, 255, 226},
               {62, 20, 0}, {152, 62, 0},  {255, 122, 0},  {255, 182, 92},  {255, 236, 202},
               {32, 0, 62}, {82, 12, 152}, {172, 62, 255}, {212, 152, 255}, {242, 222, 255}});
  p[190] = {255, 24, 24};
  p[191] = {120, 0, 0};
  FillRamp(p, kGold.first, kGold.count,
           {{58, 34, 0}, {150, 100, 10}, {236, 186, 40}, {255, 236, 120}, {255, 252, 214}});
  FillRamp(p, kWindow.first, kWindow.count, {{56, 38, 12}, {200, 140, 40}, {255, 236, 160}});
  FillRamp(p, kWood.first, kWood.count, {{38, 20, 10}, {120, 70, 34}, {196, 138, 84}});
  FillRamp(p, kDusk.first, kDusk.count,
           {{14, 6, 30}, {60, 16, 70}, {150, 40, 100}, {230, 90, 110}});
  Put(p, kMoney.first, {{20, 62, 30}, {40, 112, 52}, {90, 172, 92}, {172, 232, 162}});
  Put(p, kSteel.first, {{40, 50, 70}, {80, 96, 122}, {132, 146, 172}, {202, 212, 232}});
  Put(p, kCream.first, {{150, 140, 110}, {200, 190, 150}, {236, 228, 190}, {255, 250, 226}});
  p[kDarkLip] = {110, 0, 30};
  p[kLipstick] = {222, 20, 62};
  p[kBlush] = {255, 152, 172};
  p[251] = {255, 60, 60};
  p[252] = {60, 255, 120};
  p[253] = {80, 120, 255};
  p[kSpriteWhite] = {250, 250, 250};
  p[kWhite] = {255, 255, 255};
  return p;
}

}  // namespace

const Palette& GamePalette() {
  static const Palette palette = Build();
  return palette;
}

bool WritePaletteFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Each entry gets one line, in index order: its three channel values followed by a constant 4.
  for (const Rgb& c : GamePalette()) std::fprintf(f, "%d %d %d 4\n", c.r, c.g, c.b);
  // A failed fopen returns false with nothing written. The fclose result is returned so that a
  // failed final flush also reports false.
  return std::fclose(f) == 0;
}

}  // namespace gen
