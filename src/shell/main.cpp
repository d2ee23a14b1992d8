// The game's entry point. It takes no command line.
#include "platform/platform.h"
#include "shell/game.h"

int main(int, char** argv) {
  platform::UseSdl();
  EnterDataDirectory(argv[0]);
  const int exit_code = GameMain(MusicTrack{"music.ogg"});
  platform::ShutDownPlatform();
  return exit_code;
}
