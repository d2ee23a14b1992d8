/*
 * Presents the window's surface through SDL's own update call, unchanged.
 */
#include "platform/window_surface.h"

namespace platform {

void ShowWindowSurface(SDL_Window* window) { SDL_UpdateWindowSurface(window); }

}  // namespace platform
