// Windows' own message box: it reads Enter and Escape and shows the system's error icon. (SDL's
// task dialog can close by itself before the game has shown any window.)
#include <windows.h>

#include "platform/system/message_box.h"

namespace platform {
namespace {

std::wstring FromUtf8(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
  wide.resize(static_cast<size_t>(length) - 1);  // the terminator
  return wide;
}

}  // namespace

bool ShowErrorBox(const std::string& title, const std::string& message, SDL_Window*) {
  const std::wstring wide_title = FromUtf8(title);
  const std::wstring wide_message = FromUtf8(message);
  return MessageBoxW(GetActiveWindow(), wide_message.c_str(), wide_title.c_str(),
                     MB_OK | MB_ICONERROR | MB_SETFOREGROUND) != 0;
}

}  // namespace platform
