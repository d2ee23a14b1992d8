// The canvas keeps its 800 x 600 pixels whatever size the page gives it: the finger's square is
// measured in the page's own pixels, on the canvas's box as the page lays it out.
#include <emscripten.h>

#include <cmath>

#include "platform/input/finger_reach.h"

namespace platform {
namespace {

constexpr double kFingerPoints = 44;

// clang-format off
EM_JS(double, corvellan_canvas_shown_width, (), {
  const canvas = Module['canvas'];
  if (!canvas) return 0;
  const box = canvas.getBoundingClientRect();
  return Math.min(box.width, box.height * 4 / 3);
});
// clang-format on

}  // namespace

int32_t FingerReachGamePixels(int, int) {
  const double shown_w = corvellan_canvas_shown_width();
  if (!(shown_w > 0)) return 0;
  return static_cast<int32_t>(std::ceil(kFingerPoints * 800.0 / shown_w));
}

}  // namespace platform
