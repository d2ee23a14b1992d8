/*
 * Holds the flag as scripts and tests set it. It starts false.
 */
#include "platform/input/touch_pad.h"

namespace platform {
namespace {
bool touch_pad_shown = false;
}  // namespace

bool TouchPadShown() {
  return touch_pad_shown;
}

void SetTouchPadShown(bool shown) {
  touch_pad_shown = shown;
}

}  // namespace platform
