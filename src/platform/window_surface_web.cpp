// SDL's own way to the canvas copies the surface and then sets every pixel's alpha byte in a
// script loop, which the first time, before the browser has compiled the loop, takes longer than
// a phone may keep the page busy. The presenter's pixels are opaque already, in the canvas's byte
// order: they go to the canvas as they lie in memory.
#include <emscripten.h>

#include "platform/window_surface.h"

namespace platform {
namespace {

EM_JS(void, corvellan_put_canvas_pixels, (const void* pixels, int width, int height), {
  const canvas = Module['canvas'];
  if (!Module.corvellanCanvasContext || Module.corvellanCanvasContext.canvas !== canvas) {
    Module.corvellanCanvasContext = canvas.getContext('2d');
  }
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  Module.corvellanCanvasContext.putImageData(new ImageData(bytes, width, height), 0, 0);
});

}  // namespace

void ShowWindowSurface(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || surface->pitch != surface->w * 4) {
    SDL_UpdateWindowSurface(window);
    return;
  }
  corvellan_put_canvas_pixels(surface->pixels, surface->w, surface->h);
  // As SDL does after each picture: the browser gets its turn to show it.
  emscripten_sleep(0);
}

}  // namespace platform
