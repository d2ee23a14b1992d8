#include <emscripten.h>

#include "platform/event_wait.h"

namespace platform {

// The page's events come in only while the game gives the browser its turn: sleep through a
// frame's time at most, so a key is seen within it, then take what came.
bool WaitForEvent(SDL_Event& event, uint32_t timeout_ms) {
  constexpr uint32_t kFrameMs = 16;
  if (SDL_PollEvent(&event)) return true;
  emscripten_sleep(timeout_ms < kFrameMs ? timeout_ms : kFrameMs);
  return SDL_PollEvent(&event) != 0;
}

}  // namespace platform
