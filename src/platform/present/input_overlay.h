// What the window lays over the picture for the player's hands: the buttons added for keys with
// no cap on the picture, the end question, and, while a controller is in use, its glyphs over the
// caps and the highlight. Like the screenshot notice, it goes into the 32-bit copy being
// presented (the SDL window and the replay tool's `view`), never into the game's surfaces.
#pragma once

#include <cstdint>

namespace platform {

// Draws over an 800 x 600 picture of 0xFFRRGGBB pixels (pitch counted in pixels), or of
// 0xFFBBGGRR ones with `red_last` (a web canvas's byte order).
void DrawInputOverlay(uint32_t* argb, int32_t pitch, int32_t width, int32_t height, uint64_t now_ms,
                      bool red_last = false);
// Whether the overlay leaves the picture as it is now (a keyboard's player in the game, say).
bool InputOverlayEmpty(uint64_t now_ms);
// A summary of everything the overlay would draw now: when it differs from the last one drawn,
// the picture must be presented again.
uint64_t InputOverlayFingerprint(uint64_t now_ms);

}  // namespace platform
