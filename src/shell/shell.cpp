// The process's outer control flow: window and music, start-up, one message and one frame per
// pass of the loop, and the shut-down once the quit message arrives.
#include <cstdio>

#include "model/current_screen.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "town/keeping.h"
#include "town/main_frame.h"

namespace {

// What the window procedure does with the messages the game posts.
void DispatchMessage(platform::Message message) {
  if (message == platform::WM_DESTROY) {
    platform::StopMusic();
    platform::PostGameMessage(platform::WM_QUIT);
  }
}

int RunGame(const MusicTrack& music) {
  if (!CheckStartupFiles()) return 1;
  if (!platform::CreateGameWindow("Corvellan")) {
    platform::ShowFatalError("Corvellan", "The game window cannot be opened.");
    return 1;
  }
  platform::PlayMusicLoop(music.file);

  int exit_code = 0;
  bool started = false;
  // The system's last warning before it ends the process (the session ending, the page hidden).
  platform::SetKeepNowHandler(KeepGameOnLeaving);
  try {
    started = InitGame();
    if (started) {
      for (;;) {
        const platform::Message message = platform::PeekGameMessage();
        if (message == platform::WM_QUIT) break;
        if (message != platform::WM_NONE) DispatchMessage(message);
        RunFrame();
      }
    } else {
      platform::ShowFatalError("Corvellan", "The game's pictures cannot be set up.");
      exit_code = 1;
    }
  } catch (const platform::CloseRequested&) {
    // The window was closed or the process told to stop while the game was busy.
  }
  // Every way out keeps the game: Escape answered yes, the window closed, a signal.
  KeepGameOnLeaving();
  platform::SetKeepNowHandler(nullptr);
  platform::StopMusic();
  ShutDownGame();
  return exit_code;
}

}  // namespace

int GameMain(const MusicTrack& music) {
  OpenDebugLog();
  const int exit_code = RunGame(music);
  // Nothing is ever written to it; closed here, the file can go with its folder at once (tests
  // and Windows, which keeps an open file's folder).
  debug_log.close();
  return exit_code;
}
