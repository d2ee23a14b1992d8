// Ctrl+C, Ctrl+Break and the console window's close end the game the same way the window's
// close button does. The game is a windowed program, which gets no console of its own: started
// from one, it joins it, so that its messages appear there and Ctrl+C reaches it.
#include <windows.h>

#include <atomic>
#include <cstdio>

#include "platform/system/close_signals.h"

namespace platform {
namespace {

std::atomic<bool> close_signalled{false};

// Runs on a thread of its own that the system starts.
BOOL WINAPI OnConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      close_signalled = true;
      // A console's close allows about five seconds: give the game's loops a moment to notice
      // before returning, since the process is ended when this returns.
      if (event == CTRL_CLOSE_EVENT) Sleep(500);
      return TRUE;
    default:
      return FALSE;
  }
}

bool StandardHandleOpen(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

bool CloseSignalled() {
  return close_signalled;
}

void SignalClose() {
  close_signalled = true;
}

void InstallCloseSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (!GetConsoleWindow() && AttachConsole(ATTACH_PARENT_PROCESS)) {
    // Output the parent redirected (to a file or a pipe) stays where it was sent.
    if (!StandardHandleOpen(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
    if (!StandardHandleOpen(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
  }
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

}  // namespace platform
