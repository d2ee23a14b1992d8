#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/executable_path.h"

namespace platform {

// The module's own file name, in full Unicode and of any length.
std::filesystem::path ExecutablePath(const char* argv0) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) break;
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
  std::error_code error;
  return argv0 ? std::filesystem::absolute(argv0, error) : std::filesystem::path();
}

}  // namespace platform
