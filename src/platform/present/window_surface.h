// Shows what was drawn into a window's own surface (SDL_GetWindowSurface): all of it, or only
// the rectangles that changed.
#pragma once

#include <SDL.h>

namespace platform {

void ShowWindowSurface(SDL_Window* window);
void ShowWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count);

}  // namespace platform
