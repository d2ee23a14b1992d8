// How much of the picture a fingertip covers: a target a finger should hit takes a touch of at
// least 44 x 44 points (CSS pixels in a browser), whatever the picture's scale.
#pragma once

#include <cstdint>

namespace platform {

// The side of a finger's square on the picture, in game pixels, for a window of `window_w` x
// `window_h` (SDL's size of it) that shows the 800 x 600 picture as large as it fits.
int32_t FingerReachGamePixels(int window_w, int window_h);

}  // namespace platform
