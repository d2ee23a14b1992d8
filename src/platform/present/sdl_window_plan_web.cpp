#include <SDL.h>
#include <emscripten.h>

#include "platform/present/sdl_window_plan.h"

namespace platform {

// An 800 x 600 canvas drawn through its 2D context: the page scales it to fill itself at 4:3
// with sharp pixels, and asks the browser for full screen on a click or key press (a page may
// not take the screen by itself). WebGL would add nothing for one picture a frame.
//
// The window is planned once, at start-up: the browser gets the page back for a moment first, so
// that the start-up runs as two short tasks rather than one long one the page cannot answer in.
// SDL is told not to give the page turns by itself (in SDL_Delay and its own way to the canvas):
// the build leaves SDL's code out of what may pause, and the game gives the turns.
SdlWindowPlan WindowPlan() {
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
  emscripten_sleep(0);
  return {false, 0, false, false, nullptr};
}

}  // namespace platform
