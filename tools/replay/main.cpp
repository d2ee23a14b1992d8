// corvellan-replay [--away SECONDS] SCRIPT OUTDIR: the real game from its first intro picture on,
// on the headless backend, driven by a script of timed key presses that also takes screenshots
// and state dumps. With CORVELLAN_SAVE_DIR set it keeps the game there and continues it as the
// game does; --away gives the time away since it was kept (0 by default), since the headless
// clock is virtual.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/input/input_map.h"
#include "platform/platform.h"
#include "replay_script.h"
#include "shell/game.h"
#include "state_json.h"

namespace {

// Replay keeps the events already ordered by time, the index of the first one not yet applied, the
// absolute output folder and whether any capture failed. A failed capture does not stop the run;
// it only turns a zero exit code into 1 at the end.
struct Replay {
  std::vector<ReplayEvent> events;
  size_t next = 0;
  std::filesystem::path out_dir;
  bool failed = false;

  // Applies every event whose time has come; after the last one the run ends.
  void OnTouch(platform::HeadlessBackend& backend) {
    // Every event due by now is applied in this one call, in script order. For example, with
    // events at 0, 0 and 500 ms and now_ms at 0, the first two run and next becomes 2; the third
    // waits for a later call.
    while (next < events.size() && events[next].time_ms <= backend.now_ms) {
      Apply(events[next++], backend);
    }
    // With an empty script this closes on the first call. An End event also asks to close, but the
    // loop above still applies any later events of the same time.
    if (next >= events.size()) backend.RequestClose();
  }

  void Apply(const ReplayEvent& event, platform::HeadlessBackend& backend) {
    switch (event.action) {
      case ReplayAction::KeyDown:
        // Only a key press reports keyboard use here; a key release does not.
        platform::KeyboardUsed();
        backend.Press(event.key);
        break;
      case ReplayAction::PadDown:
      case ReplayAction::PadUp:
        // Controller 0 always. The button number came from ReplayPadButton's table, so the cast
        // gives back a real PadButton.
        platform::PadButtonChanged(0, static_cast<platform::PadButton>(event.button),
                                   event.action == ReplayAction::PadDown, backend.now_ms);
        break;
      case ReplayAction::Stick:
        platform::PadStickMoved(0, static_cast<platform::StickAxis>(event.axis), event.value,
                                backend.now_ms);
        break;
      case ReplayAction::Click:
        platform::PointerClicked(event.x, event.y, backend.now_ms);
        break;
      case ReplayAction::TouchPad:
        platform::SetTouchPadShown(event.value != 0);
        break;
      case ReplayAction::View:
        // A write failure is reported with the script line that asked for it and marks the run
        // failed, but the replay goes on.
        if (!backend.CaptureViewPng((out_dir / (event.name + ".png")).string())) {
          std::fprintf(stderr, "corvellan-replay: line %d: cannot write %s.png\n", event.line,
                       event.name.c_str());
          failed = true;
        }
        break;
      case ReplayAction::KeyUp:
        backend.Release(event.key);
        break;
      case ReplayAction::Shot:
        if (!backend.CapturePng((out_dir / (event.name + ".png")).string())) {
          std::fprintf(stderr, "corvellan-replay: line %d: cannot write %s.png\n", event.line,
                       event.name.c_str());
          failed = true;
        }
        break;
      case ReplayAction::State: {
        // Binary mode writes the text's newlines unchanged. The stream check after writing catches
        // both a file that would not open and a write that failed.
        std::ofstream out(out_dir / (event.name + ".json"), std::ios::binary);
        out << GameStateJson(backend.now_ms);
        if (!out) {
          std::fprintf(stderr, "corvellan-replay: line %d: cannot write %s.json\n", event.line,
                       event.name.c_str());
          failed = true;
        }
        break;
      }
      case ReplayAction::End:
        backend.RequestClose();
        break;
    }
  }
};

// A whole number of seconds, 0 to about 30 years.
bool ReadSeconds(const char* text, int64_t& seconds) {
  // strtoll skips leading spaces and takes a sign, so the end and range checks reject empty text,
  // trailing characters such as "12s", and negative values. The upper bound, 1,000,000,000
  // seconds, is about 31.7 years.
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 1'000'000'000) return false;
  seconds = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t away_seconds = 0;
  // --away is only seen as the first argument of a five-word command line. Shifting argv by two
  // puts SCRIPT and OUTDIR at argv[1] and argv[2] in both forms: "--away 60 s.txt out" becomes
  // argc 3 with argv[1] "s.txt".
  if (argc == 5 && std::string(argv[1]) == "--away") {
    if (!ReadSeconds(argv[2], away_seconds)) {
      std::fprintf(stderr, "corvellan-replay: --away takes whole seconds, not %s\n", argv[2]);
      return 2;
    }
    argv += 2;
    argc -= 2;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvellan-replay [--away SECONDS] SCRIPT OUTDIR\n");
    return 2;
  }
  Replay replay;
  std::ifstream script(argv[1]);
  if (!script) {
    std::fprintf(stderr, "corvellan-replay: cannot read %s\n", argv[1]);
    return 2;
  }
  std::string error;
  if (!ReadReplayScript(script, replay.events, error)) {
    std::fprintf(stderr, "corvellan-replay: %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  std::error_code fs_error;
  // Errors from absolute and create_directories are not checked one by one; the directory test
  // below covers both, and an existing folder passes.
  replay.out_dir = std::filesystem::absolute(argv[2], fs_error);
  std::filesystem::create_directories(replay.out_dir, fs_error);
  if (!std::filesystem::is_directory(replay.out_dir)) {
    std::fprintf(stderr, "corvellan-replay: cannot create %s\n", argv[2]);
    return 2;
  }

  // The backend is set up before GameMain starts. Saved games are kept only when
  // CORVELLAN_SAVE_DIR is set and not empty. The callback holds replay by reference, which lives
  // until main returns, after the game has ended.
  platform::HeadlessBackend& backend = platform::UseHeadless();
  const char* save_folder = std::getenv("CORVELLAN_SAVE_DIR");
  backend.keep_games = save_folder && *save_folder;
  backend.away_seconds = away_seconds;
  backend.on_touch = [&replay](platform::HeadlessBackend& b) { replay.OnTouch(b); };
  EnterDataDirectory(argv[0]);
  const int exit_code = GameMain();
  platform::ShutDownPlatform();
  // A nonzero exit code from the game wins over capture failures. Argument and script errors
  // return 2, failed captures 1.
  if (exit_code != 0) return exit_code;
  return replay.failed ? 1 : 0;
}
