// corvellan-crown-shots OUTDIR: the buy screen's crown offer and the win picture, shot from the
// real buy screen on the headless backend, for a player who owns all ten hoes and has the
// million. A replay would need hours of outings to get there.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/display.h"
#include "model/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/buy_screen.h"
#include "shell/game.h"

namespace {

// Enter is polled first on every pass of the crown offer: the first pass shows the offer, the
// second the win picture that Enter brought up; Space then leaves.
struct CrownShots {
  std::filesystem::path out_dir;
  int return_polls = 0;
  bool failed = false;

  void OnTouch(platform::HeadlessBackend& backend) {
    if (backend.polling_key != platform::VK_RETURN) return;
    ++return_polls;
    if (return_polls == 1) {
      Shot(backend, "crown-offer");
      backend.Press(platform::VK_RETURN);
    } else if (return_polls == 2) {
      Shot(backend, "win");
      backend.Release(platform::VK_RETURN);
      backend.Press(platform::VK_SPACE);
    }
  }

  void Shot(platform::HeadlessBackend& backend, const std::string& name) {
    const std::string path = (out_dir / (name + ".png")).string();
    if (!backend.CapturePng(path)) {
      std::fprintf(stderr, "corvellan-crown-shots: cannot write %s\n", path.c_str());
      failed = true;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvellan-crown-shots OUTDIR\n");
    return 2;
  }
  CrownShots shots;
  std::error_code error;
  shots.out_dir = std::filesystem::absolute(argv[1], error);
  std::filesystem::create_directories(shots.out_dir, error);

  platform::HeadlessBackend& backend = platform::UseHeadless();
  backend.on_touch = [&shots](platform::HeadlessBackend& b) { shots.OnTouch(b); };
  EnterDataDirectory(argv[0]);
  InitDisplay(800, 600, 8);
  pimp.hoe_count = ROSTER_SIZE;
  pimp.money = 1000000;
  ShowBuyScreen();
  ShutDownDisplay();
  platform::ShutDownPlatform();
  if (shots.return_polls < 2) {
    std::fprintf(stderr, "corvellan-crown-shots: the crown offer did not wait for Enter\n");
    return 1;
  }
  return shots.failed ? 1 : 0;
}
