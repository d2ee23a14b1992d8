// Text in the game's font at any size, painted into a canvas: plain, with a drop shadow, with an
// outline, filled with a gradient or glowing like a neon tube.
#pragma once

#include <string>

#include "canvas.h"

namespace gen {

// The least height of a capital letter, in game pixels (the 800 x 600 picture), so that a full
// screen of 1280 x 800 shows it at least 9 pixels tall.
constexpr int kSmallestCap = 7;

// The font file every text is set in; must be called before any text is drawn.
bool UseFontFile(const std::string& path);

// Marks a box that frames texts: from now on a text drawn over it must lie inside it, clear of
// its rim; one that does not is noted in the canvas's text_problems, as is one that runs off the
// picture.
void AddTextBox(Canvas& c, const Box& box);

int TextWidth(const std::string& text, int size);
int TextHeight(int size);

void DrawText(Canvas& c, const std::string& text, int x, int y, int size, uint8_t color);
// The text over a copy of itself shifted `offset` pixels right and down.
void DrawShadowText(Canvas& c, const std::string& text, int x, int y, int size, uint8_t color,
                    uint8_t shadow, int offset = 2);
// The text ringed by `thickness` pixels of `outline`, with a drop shadow below-right.
void DrawOutlinedText(Canvas& c, const std::string& text, int x, int y, int size, uint8_t color,
                      uint8_t outline, int thickness, int shadow_offset = 0,
                      uint8_t shadow = kBlack);
// The letters filled top to bottom from `from` to `to` along `ramp`, outlined and shadowed.
void DrawGradientText(Canvas& c, const std::string& text, int x, int y, int size, const Ramp& ramp,
                      int from, int to, uint8_t outline, int thickness, int shadow_offset);
// A neon tube: a soft glow of the colour around a bright core.
void DrawNeonText(Canvas& c, const std::string& text, int x, int y, int size, int neon_color,
                  int glow_radius);

// The x that centres the text on `cx`.
inline int CenteredX(const std::string& text, int size, int cx) {
  return cx - TextWidth(text, size) / 2;
}

}  // namespace gen
