// How the game's SDL window opens where the game runs: on a desktop, or on a web page, whose
// canvas the page itself scales and turns full screen.
#pragma once

#include <SDL.h>

namespace platform {

struct SdlWindowPlan {
  bool desktop_sized;  // as big as the desktop, else 800 x 600
  Uint32 flags;
  bool full_screen_after_first_picture;
  bool try_renderer;  // an SDL renderer where the GPU is real, else the window's own surface
  // The renderer tried first (SDL's name for it), or nullptr for SDL's own choice: one whose
  // rasteriser can be asked for its name, so that a software one is told from a real GPU.
  const char* preferred_renderer;
};

SdlWindowPlan WindowPlan();

}  // namespace platform
