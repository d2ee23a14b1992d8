// SDL's own way to the canvas copies the surface and then sets every pixel's alpha byte in a
// script loop, which the first time, before the browser has compiled the loop, takes longer than
// a phone may keep the page busy. The presenter's pixels are opaque already, in the canvas's byte
// order: they go to the canvas as they lie in memory.
#include <emscripten.h>

#include "platform/present/window_surface.h"

namespace platform {
namespace {

// Puts the rows [first, last) of the picture on the canvas.
// clang-format off
EM_JS(void, corvellan_put_canvas_rows, (const void* pixels, int width, int height, int first,
                                        int last), {
  const canvas = Module['canvas'];
  if (!Module.corvellanCanvasContext || Module.corvellanCanvasContext.canvas !== canvas) {
    Module.corvellanCanvasContext = canvas.getContext('2d');
  }
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  Module.corvellanCanvasContext.putImageData(new ImageData(bytes, width, height), 0, 0, 0, first,
                                             width, last - first);
});
// clang-format on

bool PutsStraight(const SDL_Surface* surface) {
  return surface && surface->pitch == surface->w * 4;
}

}  // namespace

void ShowWindowSurface(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!PutsStraight(surface)) {
    SDL_UpdateWindowSurface(window);
    emscripten_sleep(0);  // SDL gives no turns itself (sdl_window_plan_web.cpp)
    return;
  }
  corvellan_put_canvas_rows(surface->pixels, surface->w, surface->h, 0, surface->h);
  // As SDL does after each picture: the browser gets its turn to show it.
  emscripten_sleep(0);
}

// Whole rows of the changed rectangles: the canvas takes a row band as cheaply as a rectangle.
void ShowWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!PutsStraight(surface)) {
    SDL_UpdateWindowSurfaceRects(window, rects, count);
    emscripten_sleep(0);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int first = rects[i].y < 0 ? 0 : rects[i].y;
    const int last = rects[i].y + rects[i].h > surface->h ? surface->h : rects[i].y + rects[i].h;
    if (first < last) {
      corvellan_put_canvas_rows(surface->pixels, surface->w, surface->h, first, last);
    }
  }
  emscripten_sleep(0);
}

}  // namespace platform
