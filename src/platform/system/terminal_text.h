// Text for the terminal the game was started from (--version, --help).
#pragma once

#include <string>

namespace platform {

// Writes `text` to standard error when `error` is set, else to standard output. A windowed
// Windows program has no console of its own: it joins the one it was started from first.
void WriteToTerminal(const std::string& text, bool error);

}  // namespace platform
