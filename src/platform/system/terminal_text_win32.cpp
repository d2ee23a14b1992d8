// The game is a windowed program, which Windows starts without a console. Setting up the close
// signals joins the console it was started from, if any, and keeps output the parent redirected
// where it was sent (close_signals_win32.cpp); then the text goes where a console program's would.
#include <cstdio>

#include "platform/system/close_signals.h"
#include "platform/system/terminal_text.h"

namespace platform {

void WriteToTerminal(const std::string& text, bool error) {
  InstallCloseSignalHandlers();
  std::FILE* stream = error ? stderr : stdout;
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
}

}  // namespace platform
