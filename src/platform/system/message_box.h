// The box a start-up failure is told in, over the game's window when there is one.
#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// Waits until the player closes the box. Returns false when no box could be shown.
// One file per system (message_box*.cpp).
bool ShowErrorBox(const std::string& title, const std::string& message, SDL_Window* window);

}  // namespace platform
