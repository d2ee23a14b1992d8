// Sleeping until the window has something to say. One file per system (event_wait*.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

// Waits until an event arrives or `timeout_ms` has passed, without waking in between where the
// system allows. Returns true with the event taken into `event`.
bool WaitForEvent(SDL_Event& event, uint32_t timeout_ms);

// The longest the game sleeps at a time while it waits for a key and nothing else falls due:
// where a close request can come from outside without waking it (a signal), short enough for
// that to be seen well within a second; always shorter than kPollsForgottenMs (input_map.h).
uint32_t LongestQuietWaitMs();

}  // namespace platform
