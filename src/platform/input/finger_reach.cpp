/*
 * Scales a 44-point fingertip to game pixels, rounding up: 1600x900 shows 1200 wide, 44*800/1200
 * gives 30.
 */
#include "platform/input/finger_reach.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kFingerPoints = 44;
}  // namespace

int32_t FingerReachGamePixels(int window_w, int window_h) {
  if (window_w <= 0 || window_h <= 0) return 0;
  const double shown_w = std::min<double>(window_w, window_h * 4.0 / 3.0);
  return static_cast<int32_t>(std::ceil(kFingerPoints * 800.0 / shown_w));
}

}  // namespace platform
