// The whole process flow on the headless backend: start-up, the loop of one message and one
// frame per pass, the end through WM_DESTROY and WM_QUIT, closing from any state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "model/current_screen.h"
#include "model/records.h"
#include "platform/input/input_map.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "support/intro_keys.h"
#include "support/test_support.h"
#include "town/main_frame.h"
#include "town/town_sprites.h"

namespace {

// Presses the intro keys in their order, one picture at a time, then hands over to `in_town`.
struct IntroThenTown {
  IntroPresser intro;
  std::function<void(platform::HeadlessBackend&)> in_town;

  void operator()(platform::HeadlessBackend& backend) {
    if (intro.Touch(backend)) return;
    backend.ReleaseAll();
    if (in_town) in_town(backend);
  }
};

class GameLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = LinkedDataCopy("loop");
    inside_ = std::make_unique<WorkingDirectoryGuard>(folder_);
    backend_ = &FreshHeadless();
    pimp = Pimp();
    status_message = " ";
  }
  void TearDown() override {
    backend_->on_touch = nullptr;
    inside_.reset();
  }

  std::string folder_;
  std::unique_ptr<WorkingDirectoryGuard> inside_;
  platform::HeadlessBackend* backend_ = nullptr;
};

// Escape in the town asks first. Any other key closes the question with nothing changed; Escape
// or Enter then ends the game through WM_DESTROY and WM_QUIT, the music stopped.
TEST_F(GameLoopTest, EscapeAsksFirstAndOnlyEscapeOrEnterAgrees) {
  struct Answer {
    int key;
    bool ends;
  };
  for (const std::vector<Answer>& answers :
       {std::vector<Answer>{{platform::VK_SPACE, false}, {platform::VK_ESCAPE, true}},
        std::vector<Answer>{
            {platform::VK_LEFT, false}, {platform::VK_F3, false}, {platform::VK_RETURN, true}}}) {
    backend_ = &FreshHeadless();
    pimp = Pimp();
    size_t asked = 0;
    uint64_t opened_at = 0;
    uint64_t closed_at = 0;
    int town_x_then = 0;
    std::string status_then;
    IntroThenTown driver;
    driver.in_town = [&](platform::HeadlessBackend& backend) {
      if (backend.now_ms > 60'000) backend.RequestClose();  // a hang would fail, not stall
      if (current_screen == ScreenId::Question) {
        if (opened_at == 0) {
          // The keys the window names for the keyboard are the ones that answer so.
          const platform::EndQuestion* shown = platform::EndQuestionShown();
          EXPECT_NE(shown, nullptr);
          for (const Answer& answer : answers) {
            if (!shown) break;
            if (answer.key == shown->yes_key || answer.key == shown->other_yes_key) {
              EXPECT_TRUE(answer.ends) << answer.key;
            }
            if (answer.key == shown->no_key) {
              EXPECT_FALSE(answer.ends) << answer.key;
            }
          }
          opened_at = backend.now_ms;
          town_x_then = town_x;
          status_then = status_message;
          EXPECT_TRUE(backend.queue.empty());
        }
        // The Escape that asked is held on a while, let go, and then the answer comes.
        const uint64_t since = backend.now_ms - opened_at;
        if (since < 30) backend.Press(platform::VK_ESCAPE);
        if (since > 60 && since < 100 && asked < answers.size()) {
          backend.Press(answers[asked].key);
        }
        return;
      }
      if (opened_at != 0) {  // just answered
        opened_at = 0;
        closed_at = backend.now_ms;
        ++asked;
      }
      if (asked > 0 && !answers[asked - 1].ends && backend.polling_key == platform::VK_ESCAPE) {
        EXPECT_EQ(town_x, town_x_then) << "the answer walked";
        EXPECT_EQ(status_message, status_then);
        EXPECT_TRUE(backend.queue.empty());
        EXPECT_TRUE(backend.music_playing);
      }
      if (asked < answers.size() && backend.now_ms > closed_at + 100) {
        backend.Press(platform::VK_ESCAPE);
      }
    };
    backend_->on_touch = std::ref(driver);
    EXPECT_EQ(GameMain(), 0);
    EXPECT_EQ(asked, answers.size());
    EXPECT_EQ(backend_->music_starts, 1);
    EXPECT_FALSE(backend_->music_playing);
    EXPECT_LT(backend_->now_ms, 60'000u);
    EXPECT_FALSE(platform::EndQuestionShown());
    // Shut-down released every sprite and showed the cursor again.
    EXPECT_EQ(player_sprite.frame_surfaces[0], nullptr);
    EXPECT_EQ(hoe_sprites[9].frame_surfaces[0], nullptr);
    EXPECT_TRUE(backend_->cursor_shown);
  }
}

// A close request (window button, SIGINT, SIGTERM) ends the game from wherever it waits.
TEST_F(GameLoopTest, CloseRequestEndsTheGameFromAnyWait) {
  for (const bool into_town : {false, true}) {
    backend_ = &FreshHeadless();
    IntroThenTown driver;
    bool asked = false;
    backend_->on_touch = [&](platform::HeadlessBackend& backend) {
      const ScreenId wanted = into_town ? ScreenId::Town : ScreenId::Intro;
      if (!asked && current_screen == wanted && backend.now_ms > 2000) {
        backend.RequestClose();
        asked = true;
      }
      if (into_town && !asked) driver(backend);
    };
    EXPECT_EQ(GameMain(), 0) << into_town;
    EXPECT_TRUE(asked) << into_town << " ended at " << backend_->now_ms;
    EXPECT_FALSE(backend_->music_playing) << into_town;
    EXPECT_EQ(town_sprite.frame_surfaces[0], nullptr) << into_town;
  }
}

// Every picture the game will ever load, the screens' too: each one missing stops the game before
// its window opens, with the file and the folder named and exit code 1.
TEST_F(GameLoopTest, EveryMissingPictureStopsTheStartWithExitCodeOne) {
  std::vector<std::string> pictures = {"INTRO1.BMP",     "controls2.BMP",  "instructions.BMP",
                                       "pointers.BMP",   "pimpcrown.BMP",  "TOWN18BIT.BMP",
                                       "ASHWALK83.BMP",  "OBSTACLE.BMP",   "UpgradeHoes2.BMP",
                                       "FightThugs.BMP", "SellCrack2.BMP", "buypimpcrown.BMP",
                                       "gameover2.BMP"};
  for (int n = 1; n <= 10; ++n) pictures.push_back("HoeSprite" + std::to_string(n) + ".BMP");
  for (int n = 1; n <= 9; ++n) pictures.push_back("Hoe" + std::to_string(n) + ".BMP");

  for (const std::string& file : pictures) {
    SCOPED_TRACE(file);
    const std::string path = folder_ + "/" + file;
    ASSERT_TRUE(std::filesystem::remove(path));
    backend_ = &FreshHeadless();
    bool polled = false;
    backend_->on_touch = [&polled](platform::HeadlessBackend&) { polled = true; };
    testing::internal::CaptureStderr();
    EXPECT_EQ(GameMain(), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    backend_->on_touch = nullptr;
    LinkOrCopy(DataDir() + "/" + file, path);

    EXPECT_NE(said.find("\"" + file + "\""), std::string::npos) << said;
    EXPECT_NE(said.find(folder_), std::string::npos) << said;
    EXPECT_FALSE(polled);
    EXPECT_EQ(backend_->music_starts, 0);
  }
}

// The debug log is created empty at every run, in the folder the game runs in.
TEST_F(GameLoopTest, EachRunCreatesAnEmptyDebugLogInItsFolder) {
  std::ofstream(folder_ + "/debug.txt") << "left over from an earlier run";
  backend_->RequestClose();
  GameMain();
  debug_log.flush();
  std::ifstream in(folder_ + "/debug.txt", std::ios::binary | std::ios::ate);
  ASSERT_TRUE(in.good());
  EXPECT_EQ(in.tellg(), 0);
}

}  // namespace
