/*
 * Tests ReadCommandLine through Read, which puts the program name first, as in argv. With no
 * arguments the program plays, and --help and --version print their text with exit code 0. Any
 * other argument is refused with one line of text and exit code 2.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Takes the arguments by value so the name can be inserted. data() then serves as argv, and size()
// counts the name too.
CommandLine Read(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "corvellan");
  return ReadCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// With no newline, find returns npos and substr keeps the whole text.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

TEST(CommandLine, NoArgumentsPlays) {
  const CommandLine command = Read({});
  EXPECT_EQ(command.action, CommandLine::Action::kPlay);
  EXPECT_EQ(command.exit_code, 0);
}

TEST(CommandLine, VersionAndHelpPrintAndEndWell) {
  const CommandLine version = Read({"--version"});
  EXPECT_EQ(version.action, CommandLine::Action::kPrint);
  EXPECT_EQ(version.exit_code, 0);
  // The first line must be the name and three dot-separated numbers, for example "corvellan
  // 1.2.3".
  EXPECT_TRUE(std::regex_match(FirstLine(version.text), std::regex(R"(corvellan \d+\.\d+\.\d+)")))
      << version.text;

  const CommandLine help = Read({"--help"});
  EXPECT_EQ(help.action, CommandLine::Action::kPrint);
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(FirstLine(help.text), "Usage: corvellan [--help | --version]");
  // The help names the version and both options.
  const std::string number = FirstLine(version.text).substr(std::string("corvellan ").size());
  EXPECT_NE(help.text.find("Corvellan " + number + ","), std::string::npos) << help.text;
  EXPECT_NE(help.text.find("  --version"), std::string::npos);
  EXPECT_NE(help.text.find("  --help"), std::string::npos);

  // With both, the first one given answers.
  EXPECT_EQ(Read({"--help", "--version"}).text, help.text);
  EXPECT_EQ(Read({"--version", "--help"}).text, version.text);
}

TEST(CommandLine, AnythingElseIsRefusedInOneLineWithExitTwo) {
  struct Case {
    std::vector<const char*> arguments;
    std::string line;
  };
  const std::string hint = " (corvellan --help lists the options)\n";
  // Every refusal ends with the same hint and newline. An empty argument is quoted as ''.
  const Case cases[] = {
      {{"--verbose"}, "corvellan: unknown option '--verbose'" + hint},
      {{"-v"}, "corvellan: unknown option '-v'" + hint},
      {{"--version=2"}, "corvellan: unknown option '--version=2'" + hint},
      {{"savegame.txt"}, "corvellan: unexpected argument 'savegame.txt'" + hint},
      {{"-"}, "corvellan: unexpected argument '-'" + hint},
      {{""}, "corvellan: unexpected argument ''" + hint},
      // A good option before a bad one does not hide the bad one.
      {{"--version", "--fullscreen"}, "corvellan: unknown option '--fullscreen'" + hint},
  };
  // Each case must match in action, exit code and exact text.
  for (const Case& test : cases) {
    const CommandLine command = Read(test.arguments);
    EXPECT_EQ(command.action, CommandLine::Action::kRefuse) << test.line;
    EXPECT_EQ(command.exit_code, 2) << test.line;
    EXPECT_EQ(command.text, test.line);
  }
}

}  // namespace
