// Hours of play in one headless run: the player walks the town from door to door, opens every
// screen, sends hoes out, buys upgrades and hoes, fights and sells crack, while the roster and
// money rules are checked at every frame and resident memory is sampled. The run is 50,000
// frames (over 16 virtual minutes; 15,000 in the sanitized build); CORVELLAN_SOAK_FRAMES sets
// another length, e.g. 1000000 for over five virtual hours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/current_screen.h"
#include "model/records.h"
#include "platform/headless.h"
#include "shell/game.h"
#include "support/intro_keys.h"
#include "support/test_support.h"
#include "support/test_system.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town/walking.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr int64_t kFramesPerMinute = 50 * 60;  // 20 ms frames

// The sanitized build runs some ten times slower: its default run is shorter, still well past
// the first minute, with the leak check at exit doing the memory part.
#ifdef SOAK_UNDER_ASAN
constexpr int64_t kDefaultFrames = 15'000;
#else
constexpr int64_t kDefaultFrames = 50'000;
#endif

int64_t SoakFrames() {
  const char* text = std::getenv("CORVELLAN_SOAK_FRAMES");
  const int64_t frames = text ? std::atoll(text) : kDefaultFrames;
  return frames > 0 ? frames : kDefaultFrames;
}

// The upgrade count of each kind follows from the hoe's figures; each price must be its
// first price doubled that many times.
std::string RosterFault(const Pimp& player, int32_t least_hoe_count) {
  if (player.hoe_count < least_hoe_count) return "hoe_count went down";
  if (player.hoe_count < 1 || player.hoe_count > ROSTER_SIZE) return "hoe_count out of 1..10";
  if (player.money < 0) return "money below zero";
  for (const Hoe& hoe : player.hoes) {
    const std::string who = hoe.name + ": ";
    if (hoe.max_time_out != hoe.min_time_out + 2) return who + "max_time_out != min + 2";
    if (hoe.time_out_price != 200 << (hoe.min_time_out - 1)) return who + "time out price";
    if ((hoe.rate - 3) % 3 != 0 || hoe.rate_price != 1000 << ((hoe.rate - 3) / 3)) {
      return who + "rate price";
    }
    if ((hoe.std_resist - 50) % 10 != 0 ||
        hoe.resist_price != 100 << ((hoe.std_resist - 50) / 10)) {
      return who + "resist price";
    }
    const long loyalty_steps = std::lround((hoe.loyalty - 0.3) * 10);
    if (hoe.loyalty_price != 500 << loyalty_steps) return who + "loyalty price";
  }
  return "";
}

enum class Goal { Fight, Upgrade, Crack, Buy, Hoe };
constexpr Goal kGoalOrder[] = {Goal::Fight, Goal::Hoe, Goal::Upgrade,
                               Goal::Crack, Goal::Hoe, Goal::Buy};

struct GridCell {
  int row;
  int col;
};

// Plays the game through the keyboard. It picks a door or a hoe's place, finds a way to it over
// the town grid and walks it, one 10-pixel step per frame, standing on whole cells between moves.
struct SoakPlayer {
  int64_t frame_limit = 0;
  int64_t frames = 0;
  std::string fault;
  int32_t least_hoe_count = 1;

  // Memory: resident bytes after the first minute and the most seen after it.
  int64_t rss_after_minute = 0;
  int64_t rss_peak_later = 0;
  int64_t rss_end = 0;

  IntroPresser intro;

  // Screens.
  std::array<int64_t, 7> visits{};  // by ScreenId
  bool in_screen = false;
  int64_t screen_touches = 0;
  int64_t last_visit_frame = 0;

  // Walking.
  size_t goal_index = 0;
  int target_hoe = -1;  // roster index of the hoe he is on his way to
  int next_hoe = 0;
  int last_key = 0;
  int last_px = 0;
  int last_py = 0;

  static int PlayerX() { return 390 - town_x; }  // the player's left edge in grid pixels
  static int PlayerY() { return 310 - town_y; }

  void operator()(platform::HeadlessBackend& keys) {
    if (intro.Touch(keys)) return;
    if (current_screen != ScreenId::Town) return InScreen(keys);
    if (in_screen) {
      in_screen = false;
      NextGoal();  // that one is reached
    }
    if (keys.polling_key == platform::VK_ESCAPE) FrameStart(keys);
  }

  void InScreen(platform::HeadlessBackend& keys) {
    if (!in_screen) {
      in_screen = true;
      screen_touches = 0;
      last_visit_frame = frames;
      ++visits[static_cast<size_t>(current_screen)];
    }
    ++screen_touches;
    const int64_t visit = visits[static_cast<size_t>(current_screen)];
    keys.ReleaseAll();
    switch (current_screen) {
      case ScreenId::Hoe:
        keys.Press(platform::VK_RETURN);  // off she goes
        break;
      case ScreenId::Upgrade:
        if (screen_touches < 40) {
          // Select a hoe with her function key, then buy one of the five upgrades.
          keys.Press(platform::VK_F1 + static_cast<int>(visit % pimp.hoe_count));
          keys.Press(platform::VK_NUMPAD0 + static_cast<int>(visit / pimp.hoe_count % 5));
        } else {
          keys.Press(platform::VK_SPACE);
        }
        break;
      case ScreenId::Fight:
        keys.Press(platform::VK_F1 + static_cast<int>(visit % 4));
        break;
      case ScreenId::Crack:
        keys.Press(platform::VK_RETURN);
        break;
      case ScreenId::Buy:
        // Buy the next hoe; never the crown, which would end the game.
        keys.Press(pimp.hoe_count < ROSTER_SIZE ? platform::VK_RETURN : platform::VK_SPACE);
        break;
      default:
        keys.Press(platform::VK_SPACE);
        break;
    }
  }

  void FrameStart(platform::HeadlessBackend& keys) {
    ++frames;
    if (fault.empty()) fault = RosterFault(pimp, least_hoe_count);
    least_hoe_count = std::max(least_hoe_count, pimp.hoe_count);
    if (fault.empty() && frames - last_visit_frame > 20'000) {
      fault = "no screen opened for long, standing at (" + std::to_string(PlayerX()) + ", " +
              std::to_string(PlayerY()) + ") pressing " + std::to_string(last_key);
    }
    if (frames == kFramesPerMinute) rss_after_minute = ResidentBytes();
    if (frames > kFramesPerMinute && frames % 1000 == 0) {
      rss_peak_later = std::max(rss_peak_later, ResidentBytes());
    }
    if (frames >= frame_limit || !fault.empty()) {
      rss_end = ResidentBytes();
      keys.RequestClose();
      return;
    }
    keys.ReleaseAll();
    const int key = NextKey();
    if (key != 0) keys.Press(key);
    last_key = key;
    last_px = PlayerX();
    last_py = PlayerY();
  }

  void NextGoal() {
    ++goal_index;
    if (target_hoe >= 0) next_hoe = target_hoe + 1;
    target_hoe = -1;
  }

  static bool HoeAtHome(int hoe) {
    return hoe >= 0 && hoe < pimp.hoe_count && !pimp.hoes[hoe].is_out;
  }

  int NextHoeAtHome() const {
    for (int n = 0; n < pimp.hoe_count; ++n) {
      const int hoe = (next_hoe + n) % pimp.hoe_count;
      if (HoeAtHome(hoe)) return hoe;
    }
    return -1;
  }

  static bool Open(int row, int col) {
    return row >= 0 && row < town_map.rows && col >= 0 && col < town_map.columns &&
           !CellBlocks(town_map.cells[row][col].code);
  }

  bool IsGoalCell(Goal goal, int row, int col, int hoe) const {
    if (row < 0 || row >= town_map.rows || col < 0 || col >= town_map.columns) return false;
    const int32_t code = town_map.cells[row][col].code;
    switch (goal) {
      case Goal::Fight:
        return code == CELL_FIGHT_DOOR;
      case Goal::Upgrade:
        return code == CELL_UPGRADE_DOOR;
      case Goal::Crack:
        return code == CELL_CRACK_DOOR;
      case Goal::Buy:
        return code == CELL_BUY_DOOR;
      case Goal::Hoe:
        return code == CELL_FIRST_HOE + hoe && CellBlocks(code);
    }
    return false;
  }

  // The first key of a shortest way from the cell the player stands on into a goal cell, or 0
  // when there is none.
  int KeyTowards(Goal goal, GridCell from, int hoe) const {
    static const int kKeys[] = {platform::VK_RIGHT, platform::VK_LEFT, platform::VK_UP,
                                platform::VK_DOWN};
    static const int kRowStep[] = {0, 0, -1, 1};
    static const int kColStep[] = {1, -1, 0, 0};
    std::vector<int> first_key(static_cast<size_t>(town_map.rows * town_map.columns), -1);
    std::deque<GridCell> queue;
    auto index = [](GridCell c) { return static_cast<size_t>(c.row * town_map.columns + c.col); };
    if (!Open(from.row, from.col)) return 0;
    first_key[index(from)] = 0;
    queue.push_back(from);
    while (!queue.empty()) {
      const GridCell here = queue.front();
      queue.pop_front();
      for (int d = 0; d < 4; ++d) {
        const GridCell next{here.row + kRowStep[d], here.col + kColStep[d]};
        const int key =
            here.row == from.row && here.col == from.col ? kKeys[d] : first_key[index(here)];
        if (IsGoalCell(goal, next.row, next.col, hoe)) return key;
        if (!Open(next.row, next.col) || first_key[index(next)] != -1) continue;
        first_key[index(next)] = key;
        queue.push_back(next);
      }
    }
    return 0;
  }

  static int Opposite(int key) {
    switch (key) {
      case platform::VK_RIGHT:
        return platform::VK_LEFT;
      case platform::VK_LEFT:
        return platform::VK_RIGHT;
      case platform::VK_UP:
        return platform::VK_DOWN;
      default:
        return platform::VK_UP;
    }
  }

  int NextKey() {
    const int px = PlayerX();
    const int py = PlayerY();
    const bool moved = px != last_px || py != last_py;
    const bool horizontal = last_key == platform::VK_LEFT || last_key == platform::VK_RIGHT;
    // Between two cells: carry on the way he was going, or turn back when that way is shut.
    if (px % CELL_WIDTH != 0) {
      const int key = horizontal ? last_key : platform::VK_LEFT;
      return moved || !horizontal ? key : Opposite(key);
    }
    if (py % CELL_HEIGHT != 0) {
      const int key = !horizontal && last_key != 0 ? last_key : platform::VK_DOWN;
      return moved || horizontal || last_key == 0 ? key : Opposite(key);
    }
    const GridCell here{py / CELL_HEIGHT, px / CELL_WIDTH};
    // Try goals in turn until one can be reached from here.
    for (size_t tries = 0; tries < std::size(kGoalOrder); ++tries) {
      const Goal goal = kGoalOrder[goal_index % std::size(kGoalOrder)];
      if (goal == Goal::Hoe && !HoeAtHome(target_hoe)) target_hoe = NextHoeAtHome();
      if (goal != Goal::Hoe || target_hoe >= 0) {
        const int key = KeyTowards(goal, here, target_hoe);
        if (key != 0) return key;
      }
      NextGoal();
    }
    return 0;
  }
};

TEST(Soak, HoursOfPlayKeepTheRulesAndTheMemory) {
  const std::string folder = LinkedDataCopy("soak");
  WorkingDirectoryGuard inside(folder);
  pimp = Pimp();
  status_message = " ";
  platform::HeadlessBackend& backend = FreshHeadless();
  SoakPlayer player;
  player.frame_limit = SoakFrames();
  backend.on_touch = std::ref(player);

  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(GameMain(), 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  backend.on_touch = nullptr;

  EXPECT_EQ(player.fault, "") << "at frame " << player.frames;
  EXPECT_EQ(player.frames, player.frame_limit);
  for (ScreenId screen :
       {ScreenId::Hoe, ScreenId::Upgrade, ScreenId::Fight, ScreenId::Crack, ScreenId::Buy}) {
    EXPECT_GT(player.visits[static_cast<size_t>(screen)], 0) << ScreenName(screen);
  }
  EXPECT_GT(player.least_hoe_count, 1) << "no hoe was ever bought";

  std::printf(
      "soak: %lld frames (%.1f virtual minutes) in %.1f s; visits hoe %lld upgrade %lld fight %lld "
      "crack %lld buy %lld; hoes %d, money %d; RSS after 1 min %.1f MiB, peak later %.1f MiB, "
      "end %.1f MiB\n",
      static_cast<long long>(player.frames), player.frames / double(kFramesPerMinute), seconds,
      static_cast<long long>(player.visits[static_cast<size_t>(ScreenId::Hoe)]),
      static_cast<long long>(player.visits[static_cast<size_t>(ScreenId::Upgrade)]),
      static_cast<long long>(player.visits[static_cast<size_t>(ScreenId::Fight)]),
      static_cast<long long>(player.visits[static_cast<size_t>(ScreenId::Crack)]),
      static_cast<long long>(player.visits[static_cast<size_t>(ScreenId::Buy)]), pimp.hoe_count,
      pimp.money, player.rss_after_minute / 1048576.0, player.rss_peak_later / 1048576.0,
      player.rss_end / 1048576.0);
#ifndef SOAK_UNDER_ASAN
  // ASan keeps freed blocks in quarantine, so resident memory says nothing there; its leak
  // check at exit covers that build instead.
  if (player.frames > kFramesPerMinute) {
    constexpr int64_t kSlack = 2 << 20;
    EXPECT_LE(std::max(player.rss_peak_later, player.rss_end), player.rss_after_minute + kSlack);
  }
#endif
}

}  // namespace
