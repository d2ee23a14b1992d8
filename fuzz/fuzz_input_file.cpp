/*
 * Keeps one scratch file per tag for the life of the process, rewriting it with each input and
 * deleting every one when the static holder is destroyed at exit.
 */
#include "fuzz_input_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

// Memory-backed when the machine has it: the file is rewritten at every run.
std::string ScratchFolder() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return std::filesystem::temp_directory_path().string();
}

struct ScratchFiles {
  std::map<std::string, std::string> paths;
  ~ScratchFiles() {
    for (const auto& [tag, path] : paths) std::remove(path.c_str());
  }
};

}  // namespace

const std::string& WriteInputFile(const uint8_t* data, size_t size, const char* tag) {
  static ScratchFiles files;
  // The map keeps this string in place, so the returned reference stays valid across later calls.
  std::string& path = files.paths[tag];
  if (path.empty()) {
    // The process id keeps parallel fuzzing processes from sharing a file.
    path = ScratchFolder() + "/corvellan-fuzz-" + std::to_string(getpid()) + "-" + tag;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
  return path;
}
