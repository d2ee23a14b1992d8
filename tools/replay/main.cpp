// corvellan-replay SCRIPT OUTDIR: the real game from its first intro picture on, on the headless
// backend, driven by a script of timed key presses that also takes screenshots and state dumps.
#include <cstdio>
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

struct Replay {
  std::vector<ReplayEvent> events;
  size_t next = 0;
  std::filesystem::path out_dir;
  bool failed = false;

  // Applies every event whose time has come; after the last one the run ends.
  void OnTouch(platform::HeadlessBackend& backend) {
    while (next < events.size() && events[next].time_ms <= backend.now_ms) {
      Apply(events[next++], backend);
    }
    if (next >= events.size()) backend.RequestClose();
  }

  void Apply(const ReplayEvent& event, platform::HeadlessBackend& backend) {
    switch (event.action) {
      case ReplayAction::KeyDown:
        platform::KeyboardUsed();
        backend.Press(event.key);
        break;
      case ReplayAction::PadDown:
      case ReplayAction::PadUp:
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvellan-replay SCRIPT OUTDIR\n");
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
  replay.out_dir = std::filesystem::absolute(argv[2], fs_error);
  std::filesystem::create_directories(replay.out_dir, fs_error);
  if (!std::filesystem::is_directory(replay.out_dir)) {
    std::fprintf(stderr, "corvellan-replay: cannot create %s\n", argv[2]);
    return 2;
  }

  platform::HeadlessBackend& backend = platform::UseHeadless();
  backend.on_touch = [&replay](platform::HeadlessBackend& b) { replay.OnTouch(b); };
  EnterDataDirectory(argv[0]);
  const int exit_code = GameMain();
  platform::ShutDownPlatform();
  if (exit_code != 0) return exit_code;
  return replay.failed ? 1 : 0;
}
