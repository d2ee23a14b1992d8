/*
 * Draws the shared pieces of the full-screen pictures straight into the caller's canvas. Stars,
 * buildings, windows and ripples are placed from seeded position hashes, so a picture comes out
 * the same on every run. Street reads back the pixels NightCity has already painted above it to
 * place its reflections, so the city must be drawn first. Key caps, prompts and panels also leave
 * records on the canvas beside their pixels: key_caps, prompts, text_problems and text boxes.
 */
#include "scenery.h"

#include <algorithm>
#include <cstdlib>

#include "figure_pen.h"
#include "game_tables.h"
#include "picture_set.h"
#include "text_painter.h"

namespace gen {
namespace {

void Stars(Canvas& c, int bottom, uint32_t seed) {
  for (int i = 0; i < 140; ++i) {
    const uint32_t h = Hash(i, 17, seed);
    // Stars stay at least 20 rows above `bottom`; std::max keeps the modulus from reaching zero.
    const int x = int(h % kScreenWidth), y = int((h >> 10) % std::max(1, bottom - 20));
    // Kinds 0 to 6 take sky shades 10 to 14, kinds 7 to 9 take cream, and kind 9 also adds a
    // sparkle.
    const int kind = int((h >> 20) % 10);
    c.Set(x, y, kind < 7 ? kSky.at(10 + kind % 5) : kCream.at(3));
    if (kind == 9) Sparkle(c, x, y, 3, kCream.at(2));
  }
}

void Moon(Canvas& c, int cx, int cy, int r) {
  Glow(c, cx, cy, r * 3, r * 3, kSky, 700);
  FillCircle(c, cx, cy, r, kCream.at(2));
  FillCircle(c, cx - r / 4, cy - r / 4, r * 3 / 4, kCream.at(3));
  FillCircle(c, cx + r / 3, cy + r / 5, r / 5, kCream.at(1));
  FillCircle(c, cx - r / 3, cy + r / 3, r / 7, kCream.at(1));
}

// One row of buildings; near ones are larger, darker and carry lit windows and neon.
void Skyline(Canvas& c, int base, int min_h, int max_h, uint32_t seed, bool near) {
  // Starting up to 39 pixels left of the edge lets the first building be cut by it.
  int x = -int(Hash(0, 1, seed) % 40);
  int k = 0;
  while (x < kScreenWidth) {
    const uint32_t h = Hash(k++, 3, seed);
    const int w = near ? 60 + int(h % 70) : 30 + int(h % 50);
    // Needs max_h above min_h, or the modulus is zero; NightCity's std::max calls see to that.
    const int height = min_h + int((h >> 8) % uint32_t(max_h - min_h));
    const int top = base - height;
    const uint8_t body = near ? kSky.at(1) : kSky.at(3);
    FillRect(c, x, top, w, height, body);
    if (!near && (h >> 3) % 4 == 0) FillRect(c, x + w / 2 - 1, top - 18, 2, 18, body);  // antenna
    FillRect(c, x, top, w, 2, near ? kSky.at(3) : kSky.at(5));
    const int win_w = near ? 4 : 2, win_h = near ? 5 : 3, gap_x = near ? 9 : 6,
              gap_y = near ? 11 : 7;
    for (int wy = top + 8; wy + win_h < base - 4; wy += gap_y)
      for (int wx = x + 5; wx + win_w < x + w - 4; wx += gap_x) {
        const uint32_t lit = Hash(wx, wy, seed + 9) % 10;
        // Near buildings light about 4 windows in 10 in shades 5 to 7, plus a dim cyan one in 10.
        // Far ones light about 3 in 10 in shades 3 and 4.
        if (lit < (near ? 4u : 3u))
          FillRect(c, wx, wy, win_w, win_h, kWindow.at(near ? 5 + int(lit % 3) : 3 + int(lit % 2)));
        else if (near && lit == 4)
          FillRect(c, wx, wy, win_w, win_h, NeonRamp(kNeonCyan).at(1));
      }
    // About one near building in three over 80 pixels tall gets a sign; hash bits pick one of the
    // six neon ramps.
    if (near && (h >> 12) % 3 == 0 && height > 80) {
      // A vertical neon sign on the side of the building.
      const int neon = int((h >> 16) % 6);
      const int sx = x + w - 12, sy = top + 20;
      Glow(c, sx + 4, sy + 30, 18, 40, NeonRamp(neon), 500);
      FillRect(c, sx, sy, 9, 60, kBlack);
      FrameRect(c, sx, sy, 9, 60, NeonRamp(neon).at(2));
      for (int dy = 6; dy < 56; dy += 10) FillRect(c, sx + 3, sy + dy, 3, 5, NeonRamp(neon).at(3));
    }
    x += w + (near ? 4 + int((h >> 20) % 20) : int((h >> 20) % 8));
  }
}

}  // namespace

void NightCity(Canvas& c, int horizon, uint32_t seed, MoonPlace moon) {
  VerticalGradient(c, 0, 0, kScreenWidth, horizon * 2 / 3, kSky, 0, 420);
  // For horizon 470 the sky ramp covers rows 0 to 312 and dusk covers rows 313 to 469. The far
  // skyline then rises 60 to 312 pixels and the near one 40 to 234.
  VerticalGradient(c, 0, horizon * 2 / 3, kScreenWidth, horizon - horizon * 2 / 3, kDusk, 150, 700);
  Stars(c, horizon * 2 / 3, seed);
  // The moon keeps to the corners, clear of the titles.
  const int moon_y = moon == kMoonHigh ? 58 + int(Hash(2, 3, seed) % 30) : 128;
  // An odd seed puts the moon in the left corner and an even one in the right; a high moon sits 58
  // to 87 rows down.
  Moon(c, seed % 2 ? 62 : kScreenWidth - 62, moon_y, 24);
  Skyline(c, horizon, 60, std::max(61, horizon * 2 / 3), seed, false);
  Skyline(c, horizon, 40, std::max(41, horizon / 2), seed + 5, true);
}

// The colour a light of the skyline reflects in a wet road, one shade darker; 0 for no light.
uint8_t ReflectedLight(uint8_t above) {
  // Window shades 1 to 7 reflect one shade darker, so 209 gives 208; the darkest window shade,
  // 204, gives none.
  if (above > kWindow.first && above < kWindow.first + kWindow.count) return above - 1;
  if (above >= NeonRamp(0).first && above < NeonRamp(5).first + 5) {
    const int shade = (above - NeonRamp(0).first) % 5;
    // Only the three brightest shades of a neon ramp reflect: pink 163 gives 162, while shade 1,
    // used for Skyline's cyan windows, leaves no trace.
    return shade >= 2 ? above - 1 : 0;
  }
  return 0;
}

void Street(Canvas& c, int top) {
  // The sidewalk takes 24 rows and the curb 3 more; for top 470 the asphalt starts at row 497.
  const int curb = top + 24;
  for (int y = top; y < curb; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool joint = x % 32 == 0 || (y - top) == 0;
      c.Set(x, y, DitherRamp(kConcrete, joint ? 120 : 230 + int(Hash(x, y) % 50), x, y));
    }
  FillRect(c, 0, curb, kScreenWidth, 3, kConcrete.at(9));
  // Wet asphalt. The lit windows and neon of the skyline are mirrored below the curb as ripples:
  // one row in four, each light drawn as a short dash, the rows nudged a pixel sideways in turn
  // and thinning out away from the curb, so every light hangs a short column of dashes under it.
  for (int y = curb + 3; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      c.Set(x, y, DitherRamp(kAsphalt, 80 + int(Hash(x, y, 4) % 50), x, y));
  // Reflection row curb + 3 + d copies row top - 3 - d. With top 470, d runs 1, 5, ... 89 and
  // reads rows 466 up to 378, which must already hold the skyline.
  for (int d = 1; curb + 3 + d < kScreenHeight && d < 90; d += 4) {
    const int y = curb + 3 + d, source_y = top - 3 - d;
    if (source_y < 0) break;
    const int nudge = (d / 4) % 2;
    for (int x = 1; x + 1 < kScreenWidth; ++x) {
      const uint8_t light = ReflectedLight(c.Get(x, source_y));
      // The chance of skipping is about d in 90, so dashes thin out with distance from the curb.
      if (!light || Hash(x, d, 12) % 90 < uint32_t(d)) continue;
      FillRect(c, x - 1 + nudge, y, 3, 1, light);
    }
  }
}

void DarkPanel(Canvas& c, int x, int y, int w, int h, int neon_color) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx)
      c.Set(xx, yy, (xx + yy) % 2 ? kBlack : kSky.at(1));  // a screen door: reads as see-through
  const Ramp neon = NeonRamp(neon_color);
  // The faintest shade is outermost, the brightest sits one pixel outside the panel, and shade 1
  // lies on its edge.
  FrameRect(c, x - 3, y - 3, w + 6, h + 6, neon.at(0));
  FrameRect(c, x - 2, y - 2, w + 4, h + 4, neon.at(2));
  FrameRect(c, x - 1, y - 1, w + 2, h + 2, neon.at(3));
  FrameRect(c, x, y, w, h, neon.at(1));
  AddTextBox(c, {x, y, x + w, y + h});
}

int KeyCapWidth(const std::string& label, int size) {
  // The label starts size/2 in, so this leaves size/2 of margin on each side.
  return TextWidth(label, size) + size;
}

// The key a cap's label names, spelled as replay scripts spell it; empty for a label that names
// no single key the game reads. A digit key does what its keypad key does.
std::string KeyOfLabel(const std::string& label) {
  if (label == "Enter" || label == "Num Enter") return "RETURN";
  if (label == "Space") return "SPACE";
  if (label == "Esc") return "ESCAPE";
  if (label.size() >= 2 && label.size() <= 3 && label[0] == 'F') {
    const int n = std::atoi(label.c_str() + 1);
    // The round trip rejects labels such as "F01", and the bounds reject "F0" and "F11".
    if (n >= 1 && n <= 10 && label == "F" + std::to_string(n)) return label;
  }
  // A "Num " prefix is dropped, so "Num 3" and "3" both give NUMPAD3, while "5" gives nothing.
  const std::string digit = label.rfind("Num ", 0) == 0 ? label.substr(4) : label;
  if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '4') return "NUMPAD" + digit;
  return "";
}

int KeyCap(Canvas& c, int x, int y, const std::string& label, int size, const std::string& key) {
  const int w = KeyCapWidth(label, size), h = TextHeight(size) + size / 3;
  // A shadow down and to the right, a gray body, a lighter face, a darker 3-row lip at the bottom
  // and a dark frame one pixel outside; the recorded click box includes that frame.
  FillRect(c, x + 1, y + 3, w, h, kBlack);
  FillRect(c, x, y, w, h, kGray.at(10));
  FillRect(c, x + 2, y + 1, w - 4, h - 4, kGray.at(13));
  FillRect(c, x, y + h - 3, w, 3, kGray.at(7));
  FrameRect(c, x - 1, y - 1, w + 2, h + 2, kGray.at(2));
  AddTextBox(c, {x, y, x + w, y + h});
  DrawText(c, label, x + size / 2, y + size / 8, size, kGray.at(0));
  // A cap can be clicked, so it must stand for one key.
  const std::string named = key.empty() ? KeyOfLabel(label) : key;
  if (named.empty())
    c.text_problems.push_back("the key cap \"" + label + "\" names no key of the game");
  else
    c.key_caps.push_back({named, {x - 1, y - 1, x + w + 1, y + h + 1}});
  return w;
}

int HotKeyCap(Canvas& c, int x, int y, const std::string& label, int size) {
  const int w = KeyCapWidth(label, size), h = TextHeight(size) + size / 3;
  FillRect(c, x + 1, y + 3, w, h, kBlack);
  FillRect(c, x, y, w, h, kSky.at(4));
  FillRect(c, x + 2, y + 1, w - 4, h - 4, kSky.at(6));
  FillRect(c, x, y + h - 3, w, 3, kSky.at(2));
  FrameRect(c, x - 1, y - 1, w + 2, h + 2, NeonRamp(kNeonCyan).at(2));
  AddTextBox(c, {x, y, x + w, y + h});
  DrawText(c, label, x + size / 2, y + size / 8, size, kCream.at(3));
  return w;
}

int KeyPromptWidth(const std::string& key, const std::string& text, int size) {
  // The trailing space of "Press " separates it from the cap, and 8 pixels separate the cap from
  // the text, matching the steps KeyPrompt takes.
  return TextWidth("Press ", size) + KeyCapWidth(key, size) + 8 + TextWidth(text, size);
}

void KeyPrompt(Canvas& c, int cx, int y, const std::string& key, const std::string& text,
               int size) {
  const std::string press = "Press ";
  int x = cx - KeyPromptWidth(key, text, size) / 2;
  DrawShadowText(c, press, x, y + size / 8, size, kWhite, kBlack, 2);
  x += TextWidth(press, size);
  x += KeyCap(c, x, y, key, size) + 8;
  DrawShadowText(c, text, x, y + size / 8, size, kWhite, kBlack, 2);
  // Recorded as plain text, for example "Press Space to leave".
  c.prompts.push_back(press + key + " " + text);
}

void PromptPanel(Canvas& c, int y, const std::string& key, const std::string& text,
                 int neon_color) {
  // At least 300 wide, or else the prompt plus 20 on each side; the size-20 prompt sits 6 rows
  // into the 40-row panel.
  const int w = std::max(300, KeyPromptWidth(key, text, 20) + 40);
  DarkPanel(c, kScreenWidth / 2 - w / 2, y, w, 40, neon_color);
  KeyPrompt(c, kScreenWidth / 2, y + 6, key, text, 20);
}

void GoldTitle(Canvas& c, const std::string& text, int cx, int y, int size) {
  // The last two figures grow with size, never below 2 and 3: size 56 gives 3 and 4.
  DrawGradientText(c, text, CenteredX(text, size, cx), y, size, kGold, 980, 300, kPurple,
                   std::max(2, size / 16), std::max(3, size / 12));
}

void CenteredText(Canvas& c, const std::string& text, int cx, int y, int size, uint8_t color) {
  DrawShadowText(c, text, CenteredX(text, size, cx), y, size, color, kBlack,
                 std::max(1, size / 10));
}

void Sparkle(Canvas& c, int x, int y, int r, uint8_t color) {
  Line(c, x - r, y, x + r, y, color);
  Line(c, x, y - r, x, y + r, color);
  c.Set(x, y, kCream.at(3));
}

void Crown(Canvas& c, int cx, int base_y, int w) {
  const int h = w * 3 / 4;
  Glow(c, cx, base_y - h / 2, w * 3 / 4, h * 3 / 4, kGold, 500);
  // Drawn w by h on its own canvas and copied one pixel in, so the outline fits; w 240 gives h 180
  // and a 242 by 182 figure.
  Canvas crown(w + 2, h + 2, kColorKey);
  Canvas inner(w, h, kColorKey);
  FigurePen p(inner, 100, 75);
  // Five points rising from a band, each tipped with a ball.
  p.Poly({{4, 72}, {2, 22}, {20, 44}, {34, 10}, {50, 38}, {66, 10}, {80, 44}, {98, 22}, {96, 72}});
  p.Shade(kGold, 8);
  p.Rect(3, 54, 94, 14);
  p.Shade(kGold, 9);
  for (const Point& tip : {Point{3, 16}, Point{34, 6}, Point{66, 6}, Point{97, 16}})
    p.Ellipse(tip.x, tip.y, 5, 5);
  p.Ellipse(50, 33, 5, 5);
  p.Shade(kGold, 10);
  // Jewels along the band and a fur trim below it.
  const uint8_t jewels[] = {kLipstick, NeonRamp(kNeonCyan).at(2), NeonRamp(kNeonGreen).at(2),
                            NeonRamp(kNeonCyan).at(2), kLipstick};
  for (int i = 0; i < 5; ++i) {
    p.Oval(14 + i * 18, 61, 4, 4, jewels[i]);
    p.Dot(12 + i * 18, 58, 2, 2, kCream.at(3));
  }
  for (int x = 2; x <= 98; x += 6) p.Ellipse(x, 71, 4, 3);
  p.Shade(ClothRamp(kClothWhite), 2);
  Blit(crown, inner, 1, 1);
  OutlineFigure(crown, kColorKey, kGold.at(1));
  // Placed by its bottom edge, so the base rests on base_y.
  PlaceFigure(c, crown, cx - crown.width / 2, base_y - crown.height);
  Sparkle(c, cx - w / 4, base_y - h / 2, std::max(4, w / 12), kCream.at(3));
  Sparkle(c, cx + w / 3, base_y - h / 3, std::max(3, w / 16), kCream.at(3));
}

void PlaceFigure(Canvas& c, const Canvas& figure, int x, int y) {
  Blit(c, figure, x, y, kColorKey);
}

void Spotlight(Canvas& c, int cx, int ground_y, int w) {
  // The glow reaches 20 pixels further to each side than the black pool.
  Glow(c, cx, ground_y, w / 2 + 20, 18, NeonRamp(kNeonPink), 450);
  FillEllipse(c, cx, ground_y, w / 2, 8, kBlack);
}

}  // namespace gen
