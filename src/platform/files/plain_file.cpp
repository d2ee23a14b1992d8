#include "platform/files/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/data_files.h"

namespace platform {

// Opened without blocking, so that a named pipe cannot hold the open until some writer comes.
std::FILE* OpenPlainFile(const char* name) {
  WaitForDataFile(name);  // a picture the browser brings after the start
  const int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  std::FILE* file = fdopen(descriptor, "rb");
  if (!file) close(descriptor);
  return file;
}

}  // namespace platform
