// A screen's picture damaged while the game runs, after start-up found it whole: the screen opens
// on black with its own panel and texts instead of leaving the town standing in front of a
// screen that waits for keys, its keys work as ever, and one line on stderr names the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lockstep.h"
#include "model/current_screen.h"
#include "model/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "support/intro_keys.h"
#include "support/test_support.h"
#include "support/town_play.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town_planner.h"

namespace {

using platform::HeadlessBackend;

// The rows from `top` to `bottom` (exclusive) of the visible surface, as palette indices.
std::vector<uint8_t> ScreenRows(const HeadlessBackend& backend, int32_t top, int32_t bottom) {
  std::vector<uint8_t> pixels, palette;
  int32_t width = 0, height = 0;
  backend.CaptureIndexed(pixels, palette, &width, &height);
  if (width != 800 || height != 600) return {};
  return std::vector<uint8_t>(pixels.begin() + top * 800, pixels.begin() + bottom * 800);
}

bool AllBlack(const std::vector<uint8_t>& pixels) {
  return !pixels.empty() &&
         std::all_of(pixels.begin(), pixels.end(), [](uint8_t p) { return p == 0; });
}

class Visits {
 public:
  Visits(Lockstep& lockstep, const TownGrid& grid) : lockstep_(lockstep), grid_(grid) {}

  void Intro() {
    for (int key : INTRO_KEYS) {
      RunUntil([key](const HeadlessBackend& b) { return b.polling_key == key; });
      backend_->ReleaseAll();
      backend_->Press(key);
    }
    NextFrame();
  }

  void NextFrame() {
    RunUntil([](const HeadlessBackend& b) { return AtFrameStart(b) || InScreen(); });
    lockstep_.Require(current_screen == ScreenId::Town, "a screen opened on the way");
    backend_->ReleaseAll();
  }

  // Walks up to the door coded `door` and steps into it; returns once its screen polls `key`.
  void Open(int32_t door, ScreenId screen, int key) {
    const std::vector<Direction> walk = PlanWalk(grid_, PlayerSpot(), door, BlocksOwned);
    lockstep_.Require(!walk.empty(), "no walk to the door coded " + std::to_string(door));
    for (size_t k = 0; k < walk.size(); ++k) {
      backend_->Press(ArrowKeyOf(walk[k]));
      if (k + 1 < walk.size()) NextFrame();
    }
    RunUntil([key](const HeadlessBackend& b) { return b.polling_key == key && InScreen(); });
    lockstep_.Require(current_screen == screen,
                      std::string("the ") + ScreenName(current_screen) + " screen opened");
    backend_->ReleaseAll();
  }

  // Presses `key` in the open screen and lets the game run back to the town.
  void Answer(int key) {
    backend_->Press(key);
    RunUntil([](const HeadlessBackend&) { return current_screen == ScreenId::Town; });
    NextFrame();
  }

  // Escape asks first; Enter says yes.
  void Quit() {
    backend_->Press(platform::VK_ESCAPE);
    RunUntil([](const HeadlessBackend&) { return current_screen == ScreenId::Question; });
    backend_->ReleaseAll();
    backend_->Press(platform::VK_RETURN);
    RunUntil([](const HeadlessBackend&) { return false; });  // ends with the game
  }

  HeadlessBackend& Backend() { return *backend_; }

 private:
  void RunUntil(Lockstep::Condition condition) {
    backend_ = &lockstep_.RunUntil(std::move(condition));
  }

  Lockstep& lockstep_;
  const TownGrid& grid_;
  HeadlessBackend* backend_ = nullptr;
};

TEST(DamagedPicture, ScreenOpensOnBlackWithItsPanelAndKeys) {
  const std::string folder = LinkedDataCopy("damaged-later");
  WorkingDirectoryGuard inside(folder);
  TownGrid grid;
  ASSERT_TRUE(ReadTownGrid("world1.txt", grid));
  HeadlessBackend& backend = FreshHeadless();
  pimp = Pimp();
  status_message = " ";

  std::vector<uint8_t> crack_picture, crack_panel_top, crack_panel, fight_screen;
  std::string crack_status, fight_status;
  Lockstep lockstep;
  auto script = [&](Lockstep&) {
    Visits visits(lockstep, grid);
    visits.Intro();
    // Both pictures were whole at start-up: one is cut short now, the other removed.
    std::filesystem::remove("SellCrack2.BMP");
    std::ofstream("SellCrack2.BMP", std::ios::binary) << "BM and nothing more";
    std::filesystem::remove("FightThugs.BMP");

    visits.Open(CELL_CRACK_DOOR, ScreenId::Crack, platform::VK_RETURN);
    crack_picture = ScreenRows(visits.Backend(), 0, 484);
    crack_panel_top = ScreenRows(visits.Backend(), 484, 486);
    crack_panel = ScreenRows(visits.Backend(), 490, 600);
    visits.Answer(platform::VK_SPACE);
    crack_status = status_message;

    visits.Open(CELL_FIGHT_DOOR, ScreenId::Fight, platform::VK_F1);
    fight_screen = ScreenRows(visits.Backend(), 0, 600);
    visits.Answer(platform::VK_F1);
    fight_status = status_message;
    visits.Quit();
  };
  testing::internal::CaptureStderr();
  const int exit_code = lockstep.Play(
      backend, script, [] { return GameMain(); }, 30 * 60 * 1000);
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(AllBlack(crack_picture));
  EXPECT_EQ(crack_panel_top, std::vector<uint8_t>(2 * 800, 0xFF));
  EXPECT_FALSE(AllBlack(crack_panel)) << "the market's texts are missing";
  EXPECT_EQ(crack_status, "No crack rocks sold. ");
  EXPECT_TRUE(AllBlack(fight_screen));
  EXPECT_TRUE(fight_status.rfind("You beat that hobo's ass. +$", 0) == 0 ||
              fight_status.rfind("Really? Lost to a hobo? -$", 0) == 0)
      << fight_status;

  // One line for each damaged picture, naming it.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  for (const char* file : {"\"SellCrack2.BMP\"", "\"FightThugs.BMP\""}) {
    EXPECT_NE(said.find(file), std::string::npos) << said;
  }
}

}  // namespace
