/*
 * Shows the error box through SDL's simple message box, whose zero return means it was shown.
 */
#include "platform/system/message_box.h"

#include <SDL.h>

namespace platform {

bool ShowErrorBox(const std::string& title, const std::string& message, SDL_Window* window) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window) ==
         0;
}

}  // namespace platform
