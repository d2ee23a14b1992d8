// Text: the game's proportional font, rendered without anti-aliasing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct TextMask {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bits;  // width * height, 1 where the glyphs cover the pixel
};
// Opens the font file at `point_size`; returns false (after one line on stderr) when it cannot.
bool OpenFont(const std::string& path, int point_size);
bool RenderText(const std::string& text, TextMask& mask);
int32_t TextWidth(const std::string& text);
// Whether the open font has a glyph of its own for the character (else it draws its box).
bool FontHasGlyph(uint32_t code_point);
void CloseFont();
bool FontOpen();

}  // namespace platform
