// Shadowed text on the visible surface.
#pragma once

#include <cstdint>
#include <string>

#include "engine/display.h"

using ColorRef = uint32_t;  // 0x00BBGGRR

constexpr ColorRef TEXT_SHADOW_COLOUR = 0xFFFFFF;
constexpr ColorRef TEXT_COLOUR = 0x800080;
// The largest size at which the longest status message fits the status tab, hinted for 1-bit
// output; the panel's and the screens' lines stay well inside their places with it too.
constexpr int TEXT_POINT_SIZE = 10;
constexpr const char* TEXT_FONT_FILE = "DejaVuSans-Bold.ttf";

// Opens the game's font now instead of at the first text, once; false when it cannot.
bool OpenTextFont();
int32_t DrawGdiText(const char* text, int32_t x, int32_t y, ColorRef colour, Surface* surface);
void DrawShadowText(std::string first, std::string second, std::string third, int32_t x, int32_t y);
void DrawShadowText(std::string first, std::string second, int32_t x, int32_t y);
// How far right of its x a shadowed text reaches, its shadow included; 0 without a font.
int32_t ShadowTextWidth(const std::string& text);
// Palette index nearest to a COLORREF under the palette in force.
uint8_t NearestPaletteIndex(ColorRef colour);
