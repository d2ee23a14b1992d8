/*
 * Writes the text unchanged to stderr or stdout and flushes it before returning.
 */
#include <cstdio>

#include "platform/system/terminal_text.h"

namespace platform {

void WriteToTerminal(const std::string& text, bool error) {
  std::FILE* stream = error ? stderr : stdout;
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
}

}  // namespace platform
