/*
 * Finds the settings folder on Windows and replaces a file there by writing a temporary file
 * beside it, flushing it and moving it over the old one.
 */
#include <shlobj.h>
#include <windows.h>

#include <cstdlib>

#include "platform/files/config_folder.h"

namespace platform {
namespace {

std::string LastError() {
  wchar_t* text = nullptr;
  // Read before any other call can change the last error.
  const DWORD code = GetLastError();
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = "error " + std::to_string(code);
  if (text) {
    const std::filesystem::path as_path(text);
    message = as_path.string();
    // Trailing line breaks, spaces and the final full stop are trimmed; without a system text, the
    // message is the bare code.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
      message.pop_back();
    }
    LocalFree(text);
  }
  return message;
}

}  // namespace

// %APPDATA%\Corvellan: the roaming application data folder, as the shell names it.
std::filesystem::path ConfigFolder() {
  if (const wchar_t* own = _wgetenv(L"CORVELLAN_CONFIG_DIR"); own && *own) return own;
  PWSTR folder = nullptr;
  std::filesystem::path result;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) {
    result = std::filesystem::path(folder) / L"Corvellan";
  }
  // The shell's folder text must be freed whether or not the call succeeded.
  CoTaskMemFree(folder);
  return result;
}

bool ReplaceFileContents(const std::filesystem::path& file, const std::string& text,
                         std::string& why) {
  std::filesystem::path temporary = file;
  temporary += L".new";
  // CREATE_ALWAYS truncates a leftover temporary file, and no sharing keeps others out while it is
  // written.
  HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    why = LastError();
    return false;
  }
  DWORD written = 0;
  const bool complete =
      WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
      written == text.size() && FlushFileBuffers(handle);
  // Taken before CloseHandle, which could change the last error.
  if (!complete) why = LastError();
  CloseHandle(handle);
  // WRITE_THROUGH makes the call return only once the move is on the disk.
  if (complete && MoveFileExW(temporary.c_str(), file.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  if (complete) why = LastError();
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace platform
