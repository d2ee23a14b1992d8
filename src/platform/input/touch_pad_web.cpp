// The page marks its body "touch" while it shows its pad (corvellan-page.js): from the start on
// a device whose main pointer is a finger, and from the first touch on any other.
#include <emscripten.h>

#include "platform/input/touch_pad.h"

namespace platform {
namespace {

// clang-format off
EM_JS(int, corvellan_touch_pad_shown, (), {
  return document.body && document.body.classList.contains('touch') ? 1 : 0;
});
// clang-format on

}  // namespace

bool TouchPadShown() {
  return corvellan_touch_pad_shown() != 0;
}

void SetTouchPadShown(bool) {}

}  // namespace platform
