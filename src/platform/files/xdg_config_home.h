// The base folder of users' settings on a desktop that follows the XDG conventions, where the
// game keeps its own settings and the desktop names the user's folders.
#pragma once

#include <filesystem>

namespace platform {

// $XDG_CONFIG_HOME, else ~/.config; empty when neither names a folder (no home folder).
std::filesystem::path XdgConfigHome();

}  // namespace platform
