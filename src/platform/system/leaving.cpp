#include "platform/system/leaving.h"

namespace platform {

// On Linux and the like, logging out sends the window a close request or the process SIGTERM,
// which the game answers as it answers the close button.
void WatchForLeaving(SDL_Window*, void (*)()) {}

}  // namespace platform
