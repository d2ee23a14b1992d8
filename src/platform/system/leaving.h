// The system's last warning before it ends the process with no more turns for the game: the
// session ending on Windows (logging out, shutting down), the page hidden or left in the browser,
// where a phone may discard a hidden tab at any moment. A desktop that ends the game with a
// signal or a close request goes through close_signals.h instead. One file per system
// (leaving*.cpp).
#pragma once

struct SDL_Window;

namespace platform {

// From now on, each such warning calls `leaving` at once, before the system goes on.
void WatchForLeaving(SDL_Window* window, void (*leaving)());

}  // namespace platform
