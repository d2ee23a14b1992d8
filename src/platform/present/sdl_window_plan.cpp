#include "platform/present/sdl_window_plan.h"

namespace platform {

// Borderless over the whole desktop, so full screen fills it even where no window manager
// resizes it; full screen once the first picture is up, since asking for it at creation makes
// that picture wait on the window manager.
SdlWindowPlan WindowPlan() {
  return {true, SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE, true, true, nullptr};
}

}  // namespace platform
