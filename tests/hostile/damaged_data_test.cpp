// Every file the game reads, missing, empty, cut short or overwritten with noise: start-up either
// stops with a message naming the file (exit code 1) or the game goes on and plays; the screens
// that read their pictures later open and close with whatever their files hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/bitmap_file.h"
#include "engine/bmp_builder.h"
#include "model/current_screen.h"
#include "model/records.h"
#include "platform/headless.h"
#include "screens/buy_screen.h"
#include "screens/crack_screen.h"
#include "screens/fight_screen.h"
#include "screens/upgrade_screen.h"
#include "shell/game.h"
#include "support/intro_keys.h"
#include "support/test_support.h"
#include "support/test_system.h"

namespace {

namespace fs = std::filesystem;

// How a file is damaged. `make` turns the good bytes into the damaged ones; a missing file has
// no bytes at all.
struct Damage {
  std::string name;
  bool remove = false;  // with `make` null: the file is gone, or a named pipe stands in its place
  bool pipe = false;
  std::function<std::vector<uint8_t>(const std::vector<uint8_t>&, std::mt19937&)> make;
};

std::vector<uint8_t> Noise(std::vector<uint8_t> bytes, size_t from, size_t to, std::mt19937& rng) {
  for (size_t i = from; i < std::min(to, bytes.size()); ++i) bytes[i] = static_cast<uint8_t>(rng());
  return bytes;
}

std::vector<Damage> Damages() {
  auto cut = [](size_t keep) {
    return [keep](const std::vector<uint8_t>& good, std::mt19937&) {
      return std::vector<uint8_t>(good.begin(), good.begin() + std::min(keep, good.size()));
    };
  };
  return {
      {"missing", true, false, nullptr},
      {"named-pipe", true, true, nullptr},
      {"empty", false, false, cut(0)},
      {"cut-at-1", false, false, cut(1)},
      {"cut-at-14", false, false, cut(14)},
      {"cut-at-60", false, false, cut(60)},
      {"cut-in-half", false, false,
       [](const std::vector<uint8_t>& good, std::mt19937&) {
         return std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2);
       }},
      {"last-byte-lost", false, false,
       [](const std::vector<uint8_t>& good, std::mt19937&) {
         return std::vector<uint8_t>(good.begin(), good.end() - (good.empty() ? 0 : 1));
       }},
      {"all-noise", false, false,
       [](const std::vector<uint8_t>& good, std::mt19937& rng) {
         return Noise(good, 0, good.size(), rng);
       }},
      // The "BM" kept, every other header field noise.
      {"header-noise", false, false,
       [](const std::vector<uint8_t>& good, std::mt19937& rng) { return Noise(good, 2, 54, rng); }},
      // The headers kept, the palette and pixels noise.
      {"body-noise", false, false,
       [](const std::vector<uint8_t>& good, std::mt19937& rng) {
         return Noise(good, 54, good.size(), rng);
       }},
  };
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of links to the game's data in which one file at a time is swapped for a damaged
// copy and put back afterwards.
class DamagedFolder {
 public:
  explicit DamagedFolder(const std::string& tag) : folder_(LinkedDataCopy(tag)) {}
  const std::string& path() const { return folder_; }

  void Spoil(const std::string& file, const Damage& damage) {
    const fs::path target = fs::path(folder_) / file;
    fs::remove(target);
    if (damage.pipe) {
      ASSERT_TRUE(MakeNonPlainFile(target.string()));
    }
    if (damage.remove) return;
    // Seeded by the file's name and the damage, so every run damages alike.
    std::seed_seq seed(file.begin(), file.end());
    std::mt19937 rng(seed);
    rng.discard(damage.name.size());
    WriteFileBytes(target.string(), damage.make(ReadBytes(DataDir() + "/" + file), rng));
  }
  void Restore(const std::string& file) {
    const fs::path target = fs::path(folder_) / file;
    fs::remove(target);
    LinkOrCopy((fs::path(DataDir()) / file).string(), target.string());
  }

 private:
  std::string folder_;
};

std::vector<std::string> StartUpFiles() {
  std::vector<std::string> files = {
      "INTRO1.BMP",    "controls2.BMP", "instructions.BMP", "pointers.BMP", "pimpcrown.BMP",
      "TOWN18BIT.BMP", "ASHWALK83.BMP", "OBSTACLE.BMP",     "PALDATA2.PAL", "world1.txt"};
  for (int n = 1; n <= 10; ++n) files.push_back("HoeSprite" + std::to_string(n) + ".BMP");
  return files;
}

void ResetGame() {
  pimp = Pimp();
  status_message = " ";
}

constexpr uint64_t kVirtualLimitMs = 120'000;  // far beyond what a healthy run takes

// Presses the intro keys in turn, then walks: right, down, left, leaving any screen that opens
// with Space, and asks the game to close after `town_frames` frames.
struct IntroThenWalk {
  IntroPresser intro;
  int frames = 0;
  int town_frames = 45;
  bool hung = false;

  void operator()(platform::HeadlessBackend& backend) {
    if (backend.now_ms > kVirtualLimitMs) {
      hung = true;
      backend.RequestClose();
      return;
    }
    if (intro.Touch(backend)) return;
    if (current_screen != ScreenId::Town) {
      backend.ReleaseAll();
      backend.Press(platform::VK_SPACE);
      return;
    }
    // Each town frame polls Escape first: that is where the frame's keys are chosen.
    if (backend.polling_key != platform::VK_ESCAPE) return;
    if (++frames > town_frames) {
      backend.RequestClose();
      return;
    }
    backend.ReleaseAll();
    backend.Press(frames <= 15   ? platform::VK_RIGHT
                  : frames <= 30 ? platform::VK_DOWN
                                 : platform::VK_LEFT);
  }
};

TEST(DamagedData, StartUpStopsWithTheFileNamedOrPlaysOn) {
  DamagedFolder folder("damaged-start");
  WorkingDirectoryGuard inside(folder.path());
  for (const std::string& file : StartUpFiles()) {
    for (const Damage& damage : Damages()) {
      SCOPED_TRACE(file + " " + damage.name);
      folder.Spoil(file, damage);
      ResetGame();
      platform::HeadlessBackend& backend = FreshHeadless();
      IntroThenWalk driver;
      backend.on_touch = std::ref(driver);
      testing::internal::CaptureStderr();
      const int exit_code = GameMain();
      const std::string said = testing::internal::GetCapturedStderr();
      backend.on_touch = nullptr;
      folder.Restore(file);

      EXPECT_FALSE(driver.hung);
      if (exit_code == 1) {
        EXPECT_NE(said.find("\"" + file + "\""), std::string::npos) << said;
      } else {
        EXPECT_EQ(exit_code, 0);
        EXPECT_GT(driver.frames, driver.town_frames) << "closed before the walk ended";
      }
      // Whatever happened, nothing of the picture is left behind.
      EXPECT_EQ(shared_picture.pixels, nullptr);
    }
  }
}

// A screen picture, the screen that reads it, and how that screen is reached.
struct ScreenPicture {
  std::string file;
  std::function<void()> open;
};

std::vector<ScreenPicture> ScreenPictures() {
  std::vector<ScreenPicture> pictures = {
      {"UpgradeHoes2.BMP", [] { ShowUpgradeScreen(0); }},
      {"FightThugs.BMP", [] { ShowFightScreen(); }},
      {"SellCrack2.BMP", [] { ShowCrackScreen(); }},
      {"buypimpcrown.BMP",
       [] {
         pimp.hoe_count = ROSTER_SIZE;
         ShowBuyScreen();
       }},
      {"gameover2.BMP",
       [] {
         pimp.hoe_count = ROSTER_SIZE;
         pimp.money = CROWN_PRICE;
         ShowBuyScreen();
       }},
  };
  for (int n = 1; n <= 9; ++n) {
    pictures.push_back({"Hoe" + std::to_string(n) + ".BMP", [n] {
                          pimp.hoe_count = n;  // the buy screen offers the next hoe's portrait
                          ShowBuyScreen();
                        }});
  }
  return pictures;
}

TEST(DamagedData, ScreensOpenAndCloseWithDamagedPictures) {
  DamagedFolder folder("damaged-screens");
  WorkingDirectoryGuard inside(folder.path());
  for (const ScreenPicture& picture : ScreenPictures()) {
    for (const Damage& damage : Damages()) {
      SCOPED_TRACE(picture.file + " " + damage.name);
      folder.Spoil(picture.file, damage);
      ResetGame();
      platform::HeadlessBackend& backend = FreshDisplay();
      // Enter first (on the crown offer it shows the end picture), then Space to leave.
      bool hung = false;
      backend.on_touch = [&hung](platform::HeadlessBackend& keys) {
        keys.ReleaseAll();
        keys.Press(keys.now_ms < 100 ? platform::VK_RETURN : platform::VK_SPACE);
        if (keys.now_ms > kVirtualLimitMs) {
          hung = true;
          keys.RequestClose();
        }
      };
      try {
        picture.open();
      } catch (const platform::CloseRequested&) {
      }
      backend.on_touch = nullptr;
      folder.Restore(picture.file);
      EXPECT_FALSE(hung);
      EXPECT_EQ(current_screen, ScreenId::Town);
      EXPECT_EQ(shared_picture.pixels, nullptr);
    }
  }
}

}  // namespace
