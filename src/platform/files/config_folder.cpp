/*
 * On POSIX systems, finds the settings folder and replaces a file there through a temporary file
 * beside it.
 */
#include "platform/files/config_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files/xdg_config_home.h"

namespace platform {

std::filesystem::path ConfigFolder() {
  if (const char* own = std::getenv("CORVELLAN_CONFIG_DIR"); own && *own) return own;
  const std::filesystem::path config_home = XdgConfigHome();
  // An empty home stays empty: joining it would give the relative "corvellan" in the working
  // directory.
  return config_home.empty() ? config_home : config_home / "corvellan";
}

bool ReplaceFileContents(const std::filesystem::path& file, const std::string& text,
                         std::string& why) {
  std::filesystem::path temporary = file;
  temporary += ".new";
  const int descriptor =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) {
    why = std::strerror(errno);
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(descriptor, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool complete = written == text.size() && fsync(descriptor) == 0;
  // close may change errno, so the error from write or fsync is kept first.
  const int saved_errno = errno;
  close(descriptor);
  if (!complete || rename(temporary.c_str(), file.c_str()) != 0) {
    why = std::strerror(complete ? errno : saved_errno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
