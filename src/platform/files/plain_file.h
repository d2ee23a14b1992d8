// Files as the system names and opens them. Apart from platform.h so that the per-system
// implementations need not see the game's own names for keys and messages.
#pragma once

#include <cstdio>
#include <filesystem>

namespace platform {

// The running program's own file (argv[0] made absolute where the system cannot tell).
std::filesystem::path ExecutablePath(const char* argv0);
// Opens a plain file for reading in binary mode. Anything else under the name (a named pipe would
// block the open until some writer came, a device never ends) is refused without waiting on it.
// Returns nullptr when the name is no plain file or cannot be opened.
std::FILE* OpenPlainFile(const char* name);

}  // namespace platform
