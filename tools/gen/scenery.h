// Shared pieces of the full-screen pictures: the night sky and skyline, the street, dark panels
// with neon frames, drawn keyboard keys, titles and the Big Pimp Crown.
#pragma once

#include <string>

#include "canvas.h"

namespace gen {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Sky, moon and stars from the top down to `horizon`, a far and a near skyline standing on it.
// The moon keeps to a top corner, or hangs lower, clear of a title that spans the whole width.
enum MoonPlace { kMoonHigh, kMoonBelowTitle };
void NightCity(Canvas& c, int horizon, uint32_t seed, MoonPlace moon = kMoonHigh);
// Sidewalk and a wet road from `top` to the bottom, reflecting the lights above.
void Street(Canvas& c, int top);
// A dark, dithered see-through-looking box with a neon frame.
void DarkPanel(Canvas& c, int x, int y, int w, int h, int neon_color);
// A keyboard key with its label; returns its width. The cap is noted in the canvas's key_caps
// with the key it stands for: `key` as replay scripts spell it, or by default the key the label
// names ("Enter", "Space", "Esc", "F1" to "F10", "Num 0" to "Num 4", "0" to "4"). A label that
// names no key of the game is a fault of the picture.
int KeyCap(Canvas& c, int x, int y, const std::string& label, int size,
           const std::string& key = "");
// A key the window answers rather than the game (Alt+Enter, F12, M), drawn in its own colours:
// it cannot be pressed by a click, so it is not noted as a cap.
int HotKeyCap(Canvas& c, int x, int y, const std::string& label, int size);
int KeyCapWidth(const std::string& label, int size);
// "Press [key] text" centred on cx, in the game's colours.
void KeyPrompt(Canvas& c, int cx, int y, const std::string& key, const std::string& text, int size);
int KeyPromptWidth(const std::string& key, const std::string& text, int size);
// The prompt at the foot of a picture, in a neon-framed box as wide as it needs.
void PromptPanel(Canvas& c, int y, const std::string& key, const std::string& text, int neon_color);
// A big gold title centred on cx.
void GoldTitle(Canvas& c, const std::string& text, int cx, int y, int size);
// Plain text with a drop shadow, centred on cx.
void CenteredText(Canvas& c, const std::string& text, int cx, int y, int size, uint8_t color);
// The Big Pimp Crown, `w` pixels wide, its base centred at (cx, base_y).
void Crown(Canvas& c, int cx, int base_y, int w);
// A four-pointed twinkle.
void Sparkle(Canvas& c, int x, int y, int r, uint8_t color);
// A figure canvas (background 255) copied over the picture, see-through where it is 255.
void PlaceFigure(Canvas& c, const Canvas& figure, int x, int y);
// A spotlight pool on the ground under a figure.
void Spotlight(Canvas& c, int cx, int ground_y, int w);

}  // namespace gen
