// Shows what was drawn into a window's own surface (SDL_GetWindowSurface).
#pragma once

#include <SDL.h>

namespace platform {

void ShowWindowSurface(SDL_Window* window);

}  // namespace platform
