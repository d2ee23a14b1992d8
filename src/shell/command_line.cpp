/*
 * Turns argv into one CommandLine: play when there are no arguments, print the version or help
 * text, or refuse. ReadCommandLine returns a refusal with exit code 2 at the first argument that
 * is neither --version nor --help. Otherwise it keeps the first printing option it met. Both texts
 * name the version from the CORVELLAN_VERSION macro.
 */
#include "shell/command_line.h"

#include <string_view>

namespace {

// The version comes from the project's one declaration of it (CMakeLists.txt).
constexpr std::string_view kVersion = CORVELLAN_VERSION;

std::string VersionText() {
  return "corvellan " + std::string(kVersion) +
         "\n"
         "Copyright (c) 2026 The Corvellan developers, under the MIT licence.\n";
}

std::string HelpText() {
  return "Usage: corvellan [--help | --version]\n"
         "\n"
         "Corvellan " +
         std::string(kVersion) +
         ", a satirical management game in a scrolling night town.\n"
         "Without options it starts the game, full screen; Alt+Enter switches to a window.\n"
         "Play with the keyboard, a game controller, the mouse or touch: the controls page\n"
         "at the start shows every key.\n"
         "\n"
         "Options:\n"
         "  --help     show this help and exit\n"
         "  --version  show the version and exit\n";
}

CommandLine Refuse(std::string_view what, std::string_view argument) {
  return {CommandLine::Action::kRefuse,
          "corvellan: " + std::string(what) + " '" + std::string(argument) +
              "' (corvellan --help lists the options)\n",
          2};
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  // Everything is checked before anything is printed: a mistyped argument is never ignored
  // because a good one came first.
  CommandLine first_option;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    CommandLine option;
    if (argument == "--version") {
      option = {CommandLine::Action::kPrint, VersionText(), 0};
    } else if (argument == "--help") {
      option = {CommandLine::Action::kPrint, HelpText(), 0};
    } else if (argument.size() > 1 && argument[0] == '-') {
      return Refuse("unknown option", argument);
    } else {
      return Refuse("unexpected argument", argument);
    }
    // Later options are still checked but do not replace the first: "--help --version" prints the
    // help.
    if (first_option.action == CommandLine::Action::kPlay) first_option = option;
  }
  return first_option;
}
