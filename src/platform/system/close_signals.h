// A request to close from outside the game's window: a signal, a console's Ctrl+C, the window's
// close button. Set from any thread; checked at every poll.
#pragma once

namespace platform {

bool CloseSignalled();
void SignalClose();
// Per system (close_signals*.cpp).
void InstallCloseSignalHandlers();

}  // namespace platform
