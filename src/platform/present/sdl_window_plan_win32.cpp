#include "platform/present/sdl_window_plan.h"

namespace platform {

// As on other desktops, but drawn through OpenGL where the system has it rather than through
// Direct3D, which SDL would take first: OpenGL names its rasteriser, so a software one (a
// machine or a Wine with no GPU driver) is recognised and the window's own surface used
// instead, which costs a fraction of drawing through it. SDL falls back to Direct3D where
// OpenGL cannot be had.
SdlWindowPlan WindowPlan() {
  return {true, SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE, true, true, "opengl"};
}

}  // namespace platform
