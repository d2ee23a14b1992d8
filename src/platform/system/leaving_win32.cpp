// Windows asks every top-level window whether the session may end (WM_QUERYENDSESSION) and then
// tells it that it ends (WM_ENDSESSION); once the window has answered the second, the process may
// be ended at any moment. Both messages are sent straight to the window's procedure, which SDL
// owns: the game's window procedure goes in front of SDL's to act on them before it answers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include "platform/system/close_signals.h"
#include "platform/system/leaving.h"

namespace platform {
namespace {

WNDPROC sdl_procedure = nullptr;
void (*on_leaving)() = nullptr;

LRESULT CALLBACK WatchingProcedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  if (message == WM_QUERYENDSESSION || (message == WM_ENDSESSION && w_param)) {
    if (on_leaving) on_leaving();
    if (message == WM_ENDSESSION) SignalClose();
  }
  return CallWindowProcW(sdl_procedure, window, message, w_param, l_param);
}

}  // namespace

void WatchForLeaving(SDL_Window* window, void (*leaving)()) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (sdl_procedure || !window || !SDL_GetWindowWMInfo(window, &info)) return;
  on_leaving = leaving;
  sdl_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      info.info.win.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchingProcedure)));
}

}  // namespace platform
