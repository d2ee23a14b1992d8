// The game's entry point. Its only options are --version and --help (shell/command_line.h).
#include "platform/platform.h"
#include "shell/command_line.h"
#include "shell/game.h"

int main(int argc, char** argv) {
  const CommandLine command = ReadCommandLine(argc, argv);
  if (command.action != CommandLine::Action::kPlay) {
    platform::WriteToTerminal(command.text, command.action == CommandLine::Action::kRefuse);
    return command.exit_code;
  }
  platform::UseSdl();
  EnterDataDirectory(argv[0]);
  const int exit_code = GameMain(MusicTrack{"music.ogg"});
  platform::ShutDownPlatform();
  return exit_code;
}
