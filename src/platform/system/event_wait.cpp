#include "platform/system/event_wait.h"

namespace platform {

// SDL sleeps in the window system's own wait, except while a joystick is open: then it looks
// for events every millisecond (SDL 2.26). There, sleep in slices still short enough for a key
// to be seen within a frame, and look once after each.
bool WaitForEvent(SDL_Event& event, uint32_t timeout_ms) {
  constexpr uint32_t kJoystickSliceMs = 15;
  if (SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_NumJoysticks() > 0) {
    if (SDL_PollEvent(&event)) return true;
    SDL_Delay(timeout_ms < kJoystickSliceMs ? timeout_ms : kJoystickSliceMs);
    return SDL_PollEvent(&event) != 0;
  }
  return SDL_WaitEventTimeout(&event, static_cast<int>(timeout_ms)) != 0;
}

uint32_t LongestQuietWaitMs() {
  return 250;
}

}  // namespace platform
