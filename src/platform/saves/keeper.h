// When the kept game is written: at once, or at the next idle wait once the picture of the frame
// has been shown (so that a write costs the frame's picture nothing); and what the system's last
// warning before it ends the process without more turns does (the session ending on Windows, the
// page hidden or left in the browser): it runs the game's own handler, which writes the game.
#pragma once

#include <functional>
#include <string>

namespace platform {

// The game's handler for the system's last warnings; none by default.
void SetKeepNowHandler(std::function<void()> keep);
// Runs the handler, if any (the system's watchers call this).
void RunKeepNowHandler();

// Writes `text` at the next idle wait; a later call before then replaces it.
void KeepGameWhenIdle(std::string text);
// Writes `text` now, dropping one waiting for the idle wait. False with the reason in `why`.
bool KeepGameNow(const std::string& text, std::string& why);
// Writes what waits for the idle wait (the backends call this in their idle waits).
void WriteWaitingKeptGame();
// True, with the reason, when a write made at an idle wait failed since the last call.
bool TakeKeepFailure(std::string& why);

}  // namespace platform
