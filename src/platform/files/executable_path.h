// The running program's own file as the system names it. One file per system
// (executable_path*.cpp).
#pragma once

#include <filesystem>

namespace platform {

// The running program's own file (argv[0] made absolute where the system cannot tell).
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace platform
