/*
 * On the desktop, the window's surface, whole or by rectangles, goes straight to SDL's own update
 * calls.
 */
#include "platform/present/window_surface.h"

namespace platform {

void ShowWindowSurface(SDL_Window* window) {
  SDL_UpdateWindowSurface(window);
}

void ShowWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  SDL_UpdateWindowSurfaceRects(window, rects, count);
}

}  // namespace platform
