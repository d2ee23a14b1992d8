#include "platform/sdl_window_plan.h"

namespace platform {

// An 800 x 600 canvas drawn through its 2D context: the page scales it to fill itself at 4:3
// with sharp pixels, and asks the browser for full screen on a click or key press (a page may
// not take the screen by itself). WebGL would add nothing for one picture a frame.
SdlWindowPlan WindowPlan() {
  return {false, 0, false, false, nullptr};
}

}  // namespace platform
