// Everything the window lays over the game's picture but its notices: what the game's notes ask
// for (view_notes.h: a wait's progress, the money the player holds, the keys he cannot pay for
// yet and the one picked), then the overlay of the player's hands (input_overlay.h). Like the
// notices, it goes into the 32-bit copy being presented (the SDL window and the replay tool's
// `view`), never into the game's surfaces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Draws over an 800 x 600 picture of 0xFFRRGGBB pixels (pitch counted in pixels), or of
// 0xFFBBGGRR ones with `red_last` (a web canvas's byte order).
void DrawViewOverlay(uint32_t* argb, int32_t pitch, int32_t width, int32_t height, uint64_t now_ms,
                     bool red_last = false);
// Whether it leaves the picture as it is now.
bool ViewOverlayEmpty(uint64_t now_ms);
// A summary of everything it would draw now: when it differs from the last one drawn, the
// picture must be presented again.
uint64_t ViewOverlayFingerprint(uint64_t now_ms);

// The picture as the window presents it, its notices aside: the visible surface with the town's
// surroundings (town_surroundings.h) and this overlay; empty before a display exists.
std::vector<uint32_t> ViewArgb(int32_t* width, int32_t* height, uint64_t now_ms);

// "$1,000,000": money as the shops' pictures write it.
std::string MoneyText(int64_t money);

}  // namespace platform
