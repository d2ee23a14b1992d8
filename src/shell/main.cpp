// The game's entry point. It takes no command line.
#include "built_in_music.h"
#include "platform/platform.h"
#include "shell/game.h"

int main(int, char** argv) {
  platform::UseSdl();
  EnterDataDirectory(argv[0]);
  const int exit_code = GameMain(MusicTrack{
      corvellan_music_wav, static_cast<size_t>(corvellan_music_wav_end - corvellan_music_wav)});
  platform::ShutDownPlatform();
  return exit_code;
}
