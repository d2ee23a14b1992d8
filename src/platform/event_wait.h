// Sleeping until the window has something to say. One file per system (event_wait*.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

// Waits until an event arrives or `timeout_ms` has passed, without waking in between where the
// system allows. Returns true with the event taken into `event`.
bool WaitForEvent(SDL_Event& event, uint32_t timeout_ms);

}  // namespace platform
