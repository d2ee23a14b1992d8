#include "platform/files/data_files.h"

namespace platform {

// The whole data folder is there from the start.
bool DataFileComing(const char*) {
  return false;
}

void WaitForDataFile(const char*) {}

}  // namespace platform
