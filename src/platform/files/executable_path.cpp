/*
 * Reads the /proc/self/exe link, else makes argv0 absolute; the result is empty when both fail or
 * argv0 is null.
 */
#include "platform/files/executable_path.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error && argv0) exe = std::filesystem::absolute(argv0, error);
  return exe;
}

}  // namespace platform
