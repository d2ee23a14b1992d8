#include "screens/fight_screen.h"

#include <cstdint>
#include <string>

#include "engine/display.h"
#include "engine/screen_picture.h"
#include "engine/text.h"
#include "model/current_screen.h"
#include "model/records.h"
#include "platform/platform.h"
#include "screens/key_down.h"

namespace {

struct FightRow {
  int key;
  const char* title;
  int32_t least_money;
  int32_t stake_span;  // stake = rand() % stake_span + stake_base
  int32_t stake_base;
  int32_t best_winning_roll;
  const char* win_text;
  const char* loss_text;
  int32_t crack_odds;  // one rock when rand() % crack_odds + 1 is 1
};

constexpr FightRow FIGHTS[] = {
    {platform::VK_F1, "Fighting a Hobo", 100, 100, 1, 8, "You beat that hobo's ass. +$",
     "Really? Lost to a hobo? -$", 4},
    {platform::VK_F2, "Fighting a Bouncer", 1000, 1000, 100, 6, "Knocked the bouner out. +$",
     "Bouncer kicked your ass... -$", 6},
    {platform::VK_F3, "Fighting Rudd Malvern", 5000, 5000, 1000, 4, "Fuck Rudd Malvern. +$",
     "Juuust a bit outside... -$", 8},
    {platform::VK_F4, "Fighting Tull Varga", 10000, 10000, 5000, 8, "Knocked out THA CHAMP! +$",
     "Fail. -$", 10},
};

constexpr double BANNER_MINUTES = 0.083;  // ends once the seconds count has moved on by 5
// Twenty passes a second: the banner ends at most 50 ms after its seconds have passed, and the
// processor rests in between.
constexpr uint32_t BANNER_IDLE_MS = 50;

constexpr uint32_t BANNER_ABOUT_MS = 5000;

// The window shows that the wait goes on, over the banner, until the wait ends.
struct WaitShown {
  explicit WaitShown(const std::string& words) {
    platform::NoteWaitStarted(words, BANNER_ABOUT_MS);
  }
  ~WaitShown() { platform::NoteWaitOver(); }
  WaitShown(const WaitShown&) = delete;
  WaitShown& operator=(const WaitShown&) = delete;
};

void ShowBanner(const FightRow& row) {
  WaitShown shown(std::string(row.title) + "...");
  int64_t start = platform::Time64();
  int64_t latest = start;
  bool draw_banner = true;
  for (;;) {
    double elapsed_minutes = platform::DiffTime64(latest, start) / 60.0;
    if (elapsed_minutes > BANNER_MINUTES) return;
    if (draw_banner) {
      FillArea(0, 800, 0, 600, 0);
      DrawShadowText(row.title, "...", 370, 295);
    }
    platform::Idle(BANNER_IDLE_MS);
    latest = platform::Time64();
    draw_banner = false;
  }
}

void SettleFight(const FightRow& row) {
  if (pimp.money < row.least_money) {
    status_message = "Not enough money to fight...";
    return;
  }
  ShowBanner(row);

  int32_t stake = platform::Rand() % row.stake_span + row.stake_base;
  int32_t roll = platform::Rand() % 10 + 1;
  int32_t crack_roll = platform::Rand() % row.crack_odds + 1;

  if (roll <= row.best_winning_roll) {
    pimp.money = SaturatingAdd(pimp.money, stake);
    status_message = row.win_text + DecimalText(stake);
  } else {
    int32_t loss = stake / 2;
    pimp.money -= loss;
    status_message = row.loss_text + DecimalText(loss);
  }
  if (crack_roll == 1) {
    pimp.crack_rocks = SaturatingAdd(pimp.crack_rocks, 1);
    status_message += ". Scored 1 crack rock.";
  }
}

}  // namespace

void ShowFightScreen() {
  ScreenScope scope(ScreenId::Fight);
  ShowScreenPicture("FightThugs.BMP");
  // The window says what the player holds and dims the fights he cannot pay for.
  platform::NoteMoneyShown(pimp.money);
  for (const FightRow& row : FIGHTS) {
    if (pimp.money < row.least_money) platform::NoteKeyOutOfReach(row.key);
  }

  for (;;) {
    if (KeyDown(platform::VK_SPACE)) return;
    for (const FightRow& row : FIGHTS) {
      if (KeyDown(row.key)) {
        SettleFight(row);
        return;
      }
    }
  }
}
