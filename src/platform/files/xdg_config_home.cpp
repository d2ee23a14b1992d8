/*
 * Returns a non-empty XDG_CONFIG_HOME as is, else HOME/.config, else an empty path.
 */
#include "platform/files/xdg_config_home.h"

#include <cstdlib>

namespace platform {

std::filesystem::path XdgConfigHome() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".config";
  }
  return {};
}

}  // namespace platform
