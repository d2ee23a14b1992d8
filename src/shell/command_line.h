// The game's command line. It takes two options, --version and --help, which print and end the
// program; it refuses anything else, in one line, with exit code 2.
#pragma once

#include <string>

struct CommandLine {
  enum class Action { kPlay, kPrint, kRefuse };
  Action action = Action::kPlay;
  // For kPrint the text for standard output, for kRefuse the one line for standard error.
  std::string text;
  int exit_code = 0;
};

CommandLine ReadCommandLine(int argc, const char* const* argv);
