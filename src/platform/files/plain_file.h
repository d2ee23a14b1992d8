// Files as the system opens them. One file per system (plain_file*.cpp).
#pragma once

#include <cstdio>

namespace platform {

// Opens a plain file for reading in binary mode. Anything else under the name (a named pipe would
// block the open until some writer came, a device never ends) is refused without waiting on it.
// Returns nullptr when the name is no plain file or cannot be opened.
std::FILE* OpenPlainFile(const char* name);

}  // namespace platform
