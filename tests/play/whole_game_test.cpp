// One whole game played with the keyboard alone, with a controller alone and with clicks alone
// (plus the arrows to walk) on the headless backend: from the first intro
// picture through walks planned from world1.txt, crack sales, outings, fights, all ten hoes and
// upgrades to the crown, the game-over picture and a clean exit. The game's rand is left as every
// run has it, so the script decides each move from what the game shows it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bitmap_file.h"
#include "lockstep.h"
#include "model/current_screen.h"
#include "model/records.h"
#include "platform/headless.h"
#include "platform/input/input_map.h"
#include "platform/input/keycaps.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "support/intro_keys.h"
#include "support/replay_tool.h"
#include "support/test_support.h"
#include "support/town_play.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town_planner.h"

namespace {

using platform::HeadlessBackend;

const char* const HOE_NAMES[ROSTER_SIZE] = {"Lorissa",   "Tamberly", "Zinnia", "Opaline",
                                            "Marquette", "Delphy",   "Kirrin", "Averine",
                                            "Solenne",   "Bettany"};
// The next hoe's price by hoes owned, 1 to 9.
constexpr int32_t HOE_PRICES[] = {500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 99999};
constexpr int32_t CROWN = 1000000;
// The champion asks for this much and pays best; below it the script takes smaller fights.
constexpr int32_t CHAMPION_MONEY = 10000;

struct FightRow {
  int key;
  int32_t least_money;
  int32_t least_stake;
  int32_t most_stake;
  const char* win_text;
  const char* loss_text;
};

constexpr FightRow HOBO = {
    platform::VK_F1, 100, 1, 100, "You beat that hobo's ass. +$", "Really? Lost to a hobo? -$"};
constexpr FightRow BOUNCER = {platform::VK_F2,
                              1000,
                              100,
                              1099,
                              "Knocked the bouner out. +$",
                              "Bouncer kicked your ass... -$"};
constexpr FightRow CHAMPION = {
    platform::VK_F4, CHAMPION_MONEY, 5000, 14999, "Knocked out THA CHAMP! +$", "Fail. -$"};
constexpr char CRACK_SUFFIX[] = ". Scored 1 crack rock.";

// A screen that waits longer than this for a key the script expects it to read has gone wrong.
constexpr uint64_t SCREEN_PATIENCE_MS = 60'000;

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The decimal number that makes up all of `text`, or -1.
int64_t WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 10) return -1;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// What a hoe brings from an outing of `minutes`, worked out as the game's rules put it.
int32_t ExpectedIncome(const Hoe& hoe, int32_t minutes) {
  const int32_t product = minutes * hoe.rate;
  double x = std::pow(static_cast<double>(product), 2.0);
  x = x * static_cast<double>(hoe.loyalty) * static_cast<double>(hoe.std_factor);
  return static_cast<int32_t>(static_cast<double>(static_cast<float>(x)) + 50.0);
}

// Counts the pixels of the visible surface that differ from the top-left 800 x 600 of a picture
// file, colours compared through each side's palette; -1 when either cannot be read.
int64_t PixelsDifferingFrom(const HeadlessBackend& backend, const char* file) {
  BitmapFile picture;
  if (!LoadBitmapFile(picture, file) || picture.pixels_depth != 1) return -1;
  int32_t width = 0;
  int32_t height = 0;
  const std::vector<uint32_t> shown = backend.CaptureRgba(&width, &height);
  if (width != 800 || height != 600 || picture.pixels_width < 800 || picture.pixels_height < 600) {
    return -1;
  }
  int64_t differing = 0;
  for (int32_t y = 0; y < 600; ++y) {
    for (int32_t x = 0; x < 800; ++x) {
      const PaletteEntry& entry =
          picture.palette[picture.pixels[static_cast<size_t>(y) * picture.pixels_width + x]];
      const uint32_t expected = 0xFF000000u | (uint32_t{entry.peRed} << 16) |
                                (uint32_t{entry.peGreen} << 8) | entry.peBlue;
      if (shown[static_cast<size_t>(y) * 800 + x] != expected) ++differing;
    }
  }
  return differing;
}

enum class Hands { Keyboard, Pad, Pointer };

platform::PadButton DpadOf(platform::Heading heading) {
  switch (heading) {
    case platform::Heading::Up:
      return platform::PadButton::DpadUp;
    case platform::Heading::Down:
      return platform::PadButton::DpadDown;
    case platform::Heading::Left:
      return platform::PadButton::DpadLeft;
    case platform::Heading::Right:
      return platform::PadButton::DpadRight;
  }
  return platform::PadButton::DpadUp;
}

platform::PadButton DpadOf(Direction direction) {
  switch (direction) {
    case Direction::Right:
      return platform::PadButton::DpadRight;
    case Direction::Left:
      return platform::PadButton::DpadLeft;
    case Direction::Up:
      return platform::PadButton::DpadUp;
    case Direction::Down:
      return platform::PadButton::DpadDown;
  }
  return platform::PadButton::DpadUp;
}

// The D-pad presses that move the highlight from target `from` to target `to`, found by trying
// every heading from every target reached, or an empty list when `to` cannot be reached.
std::vector<platform::Heading> HighlightPath(const std::vector<platform::InputTarget>& targets,
                                             int from, int to) {
  using platform::Heading;
  std::vector<std::vector<Heading>> paths(targets.size());
  std::vector<bool> reached(targets.size(), false);
  std::vector<int> queue = {from};
  reached[static_cast<size_t>(from)] = true;
  for (size_t next = 0; next < queue.size(); ++next) {
    const int at = queue[next];
    if (at == to) return paths[static_cast<size_t>(at)];
    for (Heading heading : {Heading::Up, Heading::Down, Heading::Left, Heading::Right}) {
      const int step = platform::NearestTarget(targets, at, heading);
      if (step < 0 || reached[static_cast<size_t>(step)]) continue;
      reached[static_cast<size_t>(step)] = true;
      paths[static_cast<size_t>(step)] = paths[static_cast<size_t>(at)];
      paths[static_cast<size_t>(step)].push_back(heading);
      queue.push_back(step);
    }
  }
  return {};
}

// The script of the game. Every action starts and ends at the start of a town frame, at the
// frame's Escape poll, where the outings of the frame have just been settled.
class WholeGame {
 public:
  WholeGame(Lockstep& lockstep, const TownGrid& grid, Hands hands)
      : lockstep_(lockstep), grid_(grid), hands_(hands) {}

  void Play() {
    Intro();
    // Lorissa stands close to the start: she goes out first and earns while the rest goes on.
    GoTo(HoeCell(1), ScreenId::Hoe);
    SendOut(1);
    // The three rocks the game starts with, then one visit too many.
    GoTo(CELL_CRACK_DOOR, ScreenId::Crack);
    for (int visit = 0; visit < 4; ++visit) SellRock();
    // A hobo first, bouncers up to the champion's minimum, then the champion.
    GoTo(CELL_FIGHT_DOOR, ScreenId::Fight);
    FightUntil(30000);
    GoTo(CELL_BUY_DOOR, ScreenId::Buy);
    while (pimp.hoe_count < ROSTER_SIZE && pimp.money - NextHoePrice() >= CHAMPION_MONEY) {
      BuyHoe();
    }
    lockstep_.Require(pimp.hoe_count >= 2, "the first fights paid for no second hoe");
    GoTo(HoeCell(2), ScreenId::Hoe);
    SendOut(2);
    GoTo(CELL_UPGRADE_DOOR, ScreenId::Upgrade);
    for (int key : {platform::VK_NUMPAD0, platform::VK_NUMPAD1, platform::VK_NUMPAD2,
                    platform::VK_NUMPAD3, platform::VK_NUMPAD4}) {
      Upgrade(1, key);
    }
    // Enough for every hoe still on offer, but not for the crown as well.
    GoTo(CELL_FIGHT_DOOR, ScreenId::Fight);
    FightUntil(RemainingHoePrices() + CHAMPION_MONEY);
    GoTo(CELL_BUY_DOOR, ScreenId::Buy);
    while (pimp.hoe_count < ROSTER_SIZE) BuyHoe();
    if (pimp.money < CROWN) CrownRefused();
    GoTo(CELL_FIGHT_DOOR, ScreenId::Fight);
    FightUntil(CROWN);
    GoTo(CELL_BUY_DOOR, ScreenId::Buy);
    Crown();
  }

  bool won = false;
  bool game_ended = false;
  int frames_after_crown = -1;
  int frames = 0;
  int steps = 0;
  int fights_won = 0;
  int fights_lost = 0;
  int hobo_fights = 0;
  int rocks_scored = 0;
  int rocks_sold = 0;
  int outings_sent = 0;
  int outings_back = 0;
  int upgrades = 0;
  int pad_presses = 0;
  int clicks = 0;

 private:
  HeadlessBackend& Backend() { return *backend_; }

  HeadlessBackend& RunUntil(Lockstep::Condition condition) {
    backend_ = &lockstep_.RunUntil(std::move(condition));
    return *backend_;
  }

  // ---- Frames and outings ----

  void Intro() {
    for (size_t n = 0; n < std::size(INTRO_KEYS); ++n) {
      const int key = INTRO_KEYS[n];
      RunUntil([key](const HeadlessBackend& b) { return b.polling_key == key; });
      lockstep_.Require(
          current_screen == ScreenId::Intro,
          std::string("the intro key was read outside the intro: ") + ScreenName(current_screen));
      // With a controller, the controls page is the controller's where the data has one.
      const char* picture = INTRO_PICTURES[n];
      if (n == 1 && hands_ == Hands::Pad && std::ifstream("controls2pad.BMP")) {
        picture = "controls2pad.BMP";
      }
      EXPECT_EQ(PixelsDifferingFrom(Backend(), picture), 0) << picture;
      Backend().ReleaseAll();
      PressKey(key);
    }
    NextFrame();
    EXPECT_EQ(PlayerSpot(), Spot{});
    EXPECT_EQ(pimp.money, 3000);
    EXPECT_EQ(pimp.crack_rocks, 3);
    EXPECT_EQ(pimp.hoe_count, 1);
  }

  // Lets the game run to the start of its next town frame, with every key up.
  void NextFrame() {
    RunUntil([](const HeadlessBackend& b) { return AtFrameStart(b) || InScreen(); });
    lockstep_.Require(current_screen == ScreenId::Town,
                      std::string("the ") + ScreenName(current_screen) +
                          " screen opened where the script expected none");
    ++frames;
    CheckReturns();
    Backend().ReleaseAll();
  }

  // Hoes whose outing ended came back at this frame: money grows by their incomes and the
  // status line names the last of them.
  void CheckReturns() {
    const int64_t now_s = Backend().calendar_base + static_cast<int64_t>(Backend().now_ms / 1000);
    int32_t expected_money = last_money_;
    std::string expected_message;
    for (int32_t i = 0; i < pimp.hoe_count; ++i) {
      const Hoe& hoe = pimp.hoes[i];
      if (!was_out_[i] || hoe.is_out) continue;
      ++outings_back;
      expected_money += hoe.outing_income;
      EXPECT_GE(now_s - hoe.out_since, hoe.outing_minutes * 60) << hoe.name << " came back early";
      if (hoe.std_factor < 1.0f) {
        expected_message = hoe.name + " has " + hoe.std_name + "! She only brought in $" +
                           std::to_string(hoe.outing_income);
      } else {
        expected_message = hoe.name + " is back! +$" + std::to_string(hoe.outing_income);
      }
    }
    EXPECT_EQ(pimp.money, expected_money) << "at frame " << frames;
    if (!expected_message.empty()) {
      EXPECT_EQ(status_message, expected_message);
    }
    Snapshot();
  }

  void Snapshot() {
    last_money_ = pimp.money;
    for (int32_t i = 0; i < ROSTER_SIZE; ++i) was_out_[i] = pimp.hoes[i].is_out;
  }

  // ---- Walking ----

  static int32_t HoeCell(int32_t n) { return CELL_FIRST_HOE + n - 1; }

  // Walks up to the cell coded `target`, stopping one step before it; the next Enter() opens
  // its screen.
  void GoTo(int32_t target, ScreenId screen) {
    Spot spot = PlayerSpot();
    const std::vector<Direction> walk = PlanWalk(grid_, spot, target, BlocksOwned);
    lockstep_.Require(!walk.empty(), "no walk from (" + std::to_string(spot.x) + ", " +
                                         std::to_string(spot.y) + ") to a cell coded " +
                                         std::to_string(target));
    for (size_t k = 0; k + 1 < walk.size(); ++k) {
      Walk(walk[k]);
      NextFrame();
      spot = SpotAfter(spot, walk[k]);
      const Spot now = PlayerSpot();
      lockstep_.Require(now == spot, std::string("a step ") + DirectionName(walk[k]) + " to (" +
                                         std::to_string(spot.x) + ", " + std::to_string(spot.y) +
                                         ") ended at (" + std::to_string(now.x) + ", " +
                                         std::to_string(now.y) + ")");
      ++steps;
    }
    door_ = walk.back();
    door_screen_ = screen;
  }

  // One step into the door: its screen opens and waits for its keys.
  void Enter() {
    const Spot before = PlayerSpot();
    Walk(door_);
    RunUntil([](const HeadlessBackend& b) { return InScreen() || AtFrameStart(b); });
    lockstep_.Require(current_screen == door_screen_,
                      std::string("a step ") + DirectionName(door_) + " opened the " +
                          ScreenName(current_screen) + " screen instead of the " +
                          ScreenName(door_screen_) + " screen");
    EXPECT_EQ(PlayerSpot(), before) << "the step into the door was not taken back";
  }

  // Presses `key` at the screen's next poll of it.
  void PressInScreen(int key) {
    const uint64_t since = Backend().now_ms;
    RunUntil([key, since](const HeadlessBackend& b) {
      return b.polling_key == key || b.now_ms > since + SCREEN_PATIENCE_MS;
    });
    lockstep_.Require(Backend().polling_key == key,
                      std::string("the ") + ScreenName(current_screen) + " screen never read key " +
                          std::to_string(key));
    Backend().ReleaseAll();
    PressKey(key);
  }

  // ---- The player's hands ----

  // One step: an arrow key, or the D-pad with a controller.
  void Walk(Direction direction) {
    if (hands_ == Hands::Pad) {
      Tap(DpadOf(direction));
    } else {
      Backend().Press(ArrowKeyOf(direction));
    }
  }

  // The key `key`, as these hands press it: on the keyboard, with the controller's buttons and
  // highlight, or by a click on the thing shown for it.
  void PressKey(int key) {
    if (hands_ == Hands::Keyboard) {
      Backend().Press(key);
    } else if (hands_ == Hands::Pointer) {
      Click(key);
    } else if (key == platform::VK_RETURN) {
      Tap(platform::PadButton::A);
    } else if (key == platform::VK_SPACE) {
      Tap(platform::PadButton::B);
    } else {
      HighlightAndPress(key);
    }
  }

  void Tap(platform::PadButton button) {
    platform::PadButtonChanged(0, button, true, Backend().now_ms);
    platform::PadButtonChanged(0, button, false, Backend().now_ms);
    ++pad_presses;
  }

  static int TargetOf(const std::vector<platform::InputTarget>& targets, int key) {
    for (size_t i = 0; i < targets.size(); ++i) {
      if (targets[i].vk == key) return static_cast<int>(i);
    }
    return -1;
  }

  void HighlightAndPress(int key) {
    std::vector<platform::InputTarget> targets = platform::CurrentTargets(Backend().now_ms);
    lockstep_.Require(platform::HighlightMode(targets),
                      std::string("no highlight on the ") + ScreenName(current_screen) + " screen");
    const int goal = TargetOf(targets, key);
    lockstep_.Require(goal >= 0, "nothing shown for key " + std::to_string(key));
    for (platform::Heading heading : HighlightPath(targets, platform::FocusIndex(targets), goal)) {
      Tap(DpadOf(heading));
    }
    targets = platform::CurrentTargets(Backend().now_ms);
    const int focus = platform::FocusIndex(targets);
    lockstep_.Require(focus >= 0 && targets[static_cast<size_t>(focus)].vk == key,
                      "the D-pad does not reach key " + std::to_string(key));
    Tap(platform::PadButton::A);
  }

  void Click(int key) {
    if (key >= platform::VK_LEFT && key <= platform::VK_DOWN) {  // walking stays on the arrows
      Backend().Press(key);
      return;
    }
    const std::vector<platform::InputTarget> targets = platform::CurrentTargets(Backend().now_ms);
    const int index = TargetOf(targets, key);
    lockstep_.Require(index >= 0, std::string("nothing to click for key ") + std::to_string(key) +
                                      " on the " + ScreenName(current_screen) + " screen");
    const platform::InputTarget& t = targets[static_cast<size_t>(index)];
    lockstep_.Require(platform::PointerClicked(t.x + t.w / 2, t.y + t.h / 2, Backend().now_ms),
                      "a click on a target hit nothing");
    ++clicks;
  }

  // Runs on until the screen has closed and the town frame goes on.
  void LeaveScreen() {
    RunUntil([](const HeadlessBackend&) { return current_screen == ScreenId::Town; });
    Backend().ReleaseAll();
  }

  // ---- The shops ----

  void SellRock() {
    const int32_t money = pimp.money;
    const int32_t rocks = pimp.crack_rocks;
    Enter();
    PressInScreen(platform::VK_RETURN);
    LeaveScreen();
    if (rocks > 0) {
      const int32_t worth = 2000 * pimp.hoe_count;
      EXPECT_EQ(status_message, "1 crack rock sold for " + std::to_string(worth));
      EXPECT_EQ(pimp.money, money + worth);
      EXPECT_EQ(pimp.crack_rocks, rocks - 1);
      ++rocks_sold;
    } else {
      EXPECT_EQ(status_message, "You don't have any crack rocks to sell. ");
      EXPECT_EQ(pimp.money, money);
    }
    Snapshot();
    NextFrame();
  }

  const FightRow& ChooseFight() const {
    if (hobo_fights == 0 || pimp.money < BOUNCER.least_money) return HOBO;
    return pimp.money >= CHAMPION.least_money ? CHAMPION : BOUNCER;
  }

  void Fight() {
    const FightRow& row = ChooseFight();
    if (&row == &HOBO) ++hobo_fights;
    const int32_t money = pimp.money;
    const int32_t rocks = pimp.crack_rocks;
    Enter();
    PressInScreen(row.key);
    LeaveScreen();

    std::string message = status_message;
    const std::string suffix = CRACK_SUFFIX;
    const bool scored = message.size() > suffix.size() &&
                        message.compare(message.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (scored) {
      message.resize(message.size() - suffix.size());
      ++rocks_scored;
    }
    EXPECT_EQ(pimp.crack_rocks, rocks + (scored ? 1 : 0)) << status_message;
    if (StartsWith(message, row.win_text)) {
      const int64_t stake = WholeNumber(message.substr(std::string(row.win_text).size()));
      EXPECT_GE(stake, row.least_stake) << status_message;
      EXPECT_LE(stake, row.most_stake) << status_message;
      EXPECT_EQ(pimp.money, money + stake) << status_message;
      ++fights_won;
    } else {
      lockstep_.Require(StartsWith(message, row.loss_text),
                        "a fight ended with \"" + status_message + "\"");
      const int64_t loss = WholeNumber(message.substr(std::string(row.loss_text).size()));
      EXPECT_GE(loss, row.least_stake / 2) << status_message;
      EXPECT_LE(loss, row.most_stake / 2) << status_message;
      EXPECT_EQ(pimp.money, money - loss) << status_message;
      ++fights_lost;
    }
    Snapshot();
    NextFrame();
  }

  void FightUntil(int32_t money) {
    for (int fights = 0; pimp.money < money; ++fights) {
      lockstep_.Require(fights < 2000, "2000 fights did not bring " + std::to_string(money));
      Fight();
    }
  }

  static int32_t NextHoePrice() { return HOE_PRICES[pimp.hoe_count - 1]; }

  static int32_t RemainingHoePrices() {
    int32_t sum = 0;
    for (int32_t count = pimp.hoe_count; count < ROSTER_SIZE; ++count) sum += HOE_PRICES[count - 1];
    return sum;
  }

  void BuyHoe() {
    const int32_t money = pimp.money;
    const int32_t count = pimp.hoe_count;
    const int32_t price = NextHoePrice();
    Enter();
    PressInScreen(platform::VK_RETURN);
    LeaveScreen();
    if (money >= price) {
      EXPECT_EQ(pimp.hoe_count, count + 1);
      EXPECT_EQ(pimp.money, money - price);
      EXPECT_EQ(status_message, std::string(HOE_NAMES[count]) + " bought! Go find her!");
      EXPECT_EQ(pimp.hoes[0].crack_worth, 1000 * pimp.hoe_count);
    } else {
      EXPECT_EQ(pimp.hoe_count, count);
      EXPECT_EQ(status_message, "Not enough money to buy hoe...");
    }
    Snapshot();
    NextFrame();
  }

  void SendOut(int32_t n) {
    const Hoe& hoe = pimp.hoes[n - 1];
    const int32_t money = pimp.money;
    const int32_t total = hoe.total_income;
    Enter();
    PressInScreen(platform::VK_RETURN);
    LeaveScreen();
    EXPECT_TRUE(hoe.is_out) << hoe.name;
    EXPECT_GE(hoe.outing_minutes, hoe.min_time_out);
    EXPECT_LE(hoe.outing_minutes, hoe.max_time_out);
    EXPECT_EQ(status_message,
              hoe.name + " will be gone for " + std::to_string(hoe.outing_minutes) + " minutes.");
    EXPECT_EQ(hoe.outing_income, ExpectedIncome(hoe, hoe.outing_minutes));
    EXPECT_EQ(hoe.total_income, total + hoe.outing_income);
    EXPECT_EQ(pimp.money, money) << "an outing pays when she is back, not when she leaves";
    ++outings_sent;
    Snapshot();
    NextFrame();
  }

  // Selects hoe n with her function key, then buys with a numpad key.
  void Upgrade(int32_t n, int key) {
    Hoe& hoe = pimp.hoes[n - 1];
    const Hoe before = hoe;
    const int32_t money = pimp.money;
    const bool infected = hoe.std_factor < 1.0f;
    Enter();
    PressInScreen(platform::VK_F1 + n - 1);
    PressInScreen(key);
    LeaveScreen();
    int32_t price = 0;
    std::string message;
    switch (key) {
      case platform::VK_NUMPAD0:
        price = before.time_out_price;
        message = hoe.name + " Time Out + 1 minute!";
        EXPECT_EQ(hoe.min_time_out, before.min_time_out + 1);
        EXPECT_EQ(hoe.max_time_out, before.max_time_out + 1);
        EXPECT_EQ(hoe.time_out_price, 2 * price);
        break;
      case platform::VK_NUMPAD1:
        price = before.rate_price;
        message = hoe.name + " Rate + 3!";
        EXPECT_EQ(hoe.rate, before.rate + 3);
        EXPECT_EQ(hoe.rate_price, 2 * price);
        break;
      case platform::VK_NUMPAD2:
        price = before.loyalty_price;
        message = hoe.name + " Loyalty + 10%!";
        EXPECT_FLOAT_EQ(hoe.loyalty, before.loyalty + 0.1f);
        EXPECT_EQ(hoe.loyalty_price, 2 * price);
        break;
      case platform::VK_NUMPAD3:
        price = infected ? 1000 : 0;
        message = hoe.name + (infected ? " is now clean! No more STD's!" : " doesn't have an STD.");
        EXPECT_EQ(hoe.std_factor, 1.0f);
        break;
      case platform::VK_NUMPAD4:
        price = before.resist_price;
        message = hoe.name + " resist STD + 10!";
        EXPECT_EQ(hoe.std_resist, before.std_resist + 10);
        EXPECT_EQ(hoe.resist_price, 2 * price);
        break;
      default:
        break;
    }
    EXPECT_EQ(status_message, message);
    EXPECT_EQ(pimp.money, money - price) << message;
    ++upgrades;
    Snapshot();
    NextFrame();
  }

  // Ten hoes but less than the crown's price: refused, and nothing changes.
  void CrownRefused() {
    const int32_t money = pimp.money;
    Enter();
    EXPECT_EQ(PixelsDifferingFrom(Backend(), "buypimpcrown.BMP"), 0);
    PressInScreen(platform::VK_RETURN);
    LeaveScreen();
    EXPECT_EQ(status_message, "Not enough to buy the Big Pimp Crown...");
    EXPECT_EQ(pimp.money, money);
    EXPECT_TRUE(Backend().queue.empty());
    Snapshot();
    NextFrame();
  }

  // Enter with the crown's price in hand shows the game-over picture and asks for the end;
  // Space closes the picture and the game ends after the frames the message loop still runs.
  void Crown() {
    const int32_t money = pimp.money;
    Enter();
    EXPECT_EQ(PixelsDifferingFrom(Backend(), "buypimpcrown.BMP"), 0);
    PressInScreen(platform::VK_RETURN);
    RunUntil([](const HeadlessBackend& b) { return b.polling_key == platform::VK_SPACE; });
    lockstep_.Require(current_screen == ScreenId::Buy, "the crown offer closed on Enter");
    EXPECT_EQ(PixelsDifferingFrom(Backend(), "gameover2.BMP"), 0);
    EXPECT_EQ(Backend().queue, std::vector<platform::Message>{platform::WM_DESTROY});
    EXPECT_EQ(pimp.money, money) << "the crown is not paid for";
    EXPECT_TRUE(Backend().music_playing);
    won = true;
    Backend().ReleaseAll();
    PressKey(platform::VK_SPACE);
    LeaveScreen();
    frames_after_crown = 0;
    try {
      for (;;) {
        RunUntil(AtFrameStart);
        ++frames_after_crown;
        lockstep_.Require(frames_after_crown < 10, "the game runs on after the crown");
      }
    } catch (const Lockstep::GameOver&) {
      game_ended = true;
      throw;
    }
  }

  Lockstep& lockstep_;
  const TownGrid& grid_;
  Hands hands_;
  HeadlessBackend* backend_ = nullptr;
  Direction door_ = Direction::Right;
  ScreenId door_screen_ = ScreenId::Town;
  int32_t last_money_ = 3000;
  bool was_out_[ROSTER_SIZE] = {};
};

// Where the fixture's pictures draw their key caps; the keys of every other picture get buttons.
std::vector<platform::KeyCap> FixtureKeycaps() {
  std::vector<platform::KeyCap> caps = {
      {"INTRO1.BMP", platform::VK_RETURN, 345, 555, 85, 28},
      {"FightThugs.BMP", platform::VK_SPACE, 360, 440, 80, 26},
      {"UpgradeHoes2.BMP", platform::VK_SPACE, 226, 430, 80, 26},
  };
  for (int k = 0; k < 4; ++k) {
    caps.push_back({"FightThugs.BMP", platform::VK_F1 + k, 120 + 150 * k, 380, 40, 26});
  }
  for (int k = 0; k < 10; ++k) {
    caps.push_back(
        {"UpgradeHoes2.BMP", platform::VK_F1 + k, 60 + 46 * (k % 5), 100 + 30 * (k / 5), 40, 24});
  }
  for (int k = 0; k < 5; ++k) {
    caps.push_back({"UpgradeHoes2.BMP", platform::VK_NUMPAD0 + k, 60, 170 + 46 * k, 84, 24});
    caps.push_back({"UpgradeHoes2.BMP", platform::VK_NUMPAD0 + k, 172, 170 + 46 * k, 28, 24});
  }
  return caps;
}

struct Outcome {
  int32_t money = 0;
  int32_t crack_rocks = 0;
  int32_t hoe_count = 0;
  std::vector<std::string> roster;
  int pad_presses = 0;
  int clicks = 0;
};

Outcome PlayWholeGame(Hands hands, const char* tag) {
  const auto started = std::chrono::steady_clock::now();
  const std::string folder = LinkedDataCopy(tag);
  WorkingDirectoryGuard inside(folder);
  TownGrid grid;
  EXPECT_TRUE(ReadTownGrid("world1.txt", grid));
  HeadlessBackend& backend = FreshHeadless();
  platform::SeedRandForTests(1);  // every run starts from the draws of a fresh process
  const std::vector<platform::KeyCap> caps = FixtureKeycaps();
  platform::UseKeycapsForTests(&caps);
  pimp = Pimp();
  status_message = " ";

  Lockstep lockstep;
  WholeGame game(lockstep, grid, hands);
  constexpr uint64_t VIRTUAL_LIMIT_MS = 4ull * 60 * 60 * 1000;
  const int exit_code = lockstep.Play(
      backend, [&game](Lockstep&) { game.Play(); }, [] { return GameMain(); }, VIRTUAL_LIMIT_MS);
  platform::UseKeycapsForTests(nullptr);

  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(game.won);
  EXPECT_TRUE(game.game_ended);
  // The frame of the crown finishes, the loop then takes WM_DESTROY and runs one more frame,
  // and the next pass takes WM_QUIT.
  EXPECT_EQ(game.frames_after_crown, 1);
  EXPECT_FALSE(backend.music_playing);
  EXPECT_EQ(pimp.hoe_count, ROSTER_SIZE);
  EXPECT_GE(pimp.money, CROWN);
  EXPECT_EQ(game.outings_sent, 2);
  EXPECT_EQ(game.outings_back, 2);
  EXPECT_EQ(game.rocks_sold, 3);
  EXPECT_EQ(game.upgrades, 5);
  EXPECT_EQ(game.hobo_fights, 1);
  EXPECT_EQ(ReadWholeFile(folder + "/ErrorReport.txt"), "You've reached here! 11");
  const platform::InputDevice device = hands == Hands::Pad       ? platform::InputDevice::Pad
                                       : hands == Hands::Pointer ? platform::InputDevice::Pointer
                                                                 : platform::InputDevice::Keyboard;
  EXPECT_EQ(platform::LastInputDevice(), device);

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "whole game (%s): %.1f s real, %.1f min virtual, %d frames (%d steps), fights %d won %d "
      "lost, %d rocks scored, money %d, %d pad presses, %d clicks\n",
      tag, seconds, static_cast<double>(backend.now_ms) / 60000.0, game.frames, game.steps,
      game.fights_won, game.fights_lost, game.rocks_scored, pimp.money, game.pad_presses,
      game.clicks);
  Outcome outcome{pimp.money, pimp.crack_rocks, pimp.hoe_count, {}, game.pad_presses, game.clicks};
  for (const Hoe& hoe : pimp.hoes) outcome.roster.push_back(hoe.name + " " + hoe.RateText());
  // Windows removes neither an open file (the font's stays open while the font is) nor the
  // working directory.
  platform::CloseFont();
  std::filesystem::current_path(DataDir());
  std::filesystem::remove_all(folder);
  return outcome;
}

// The keyboard alone wins the game; the controller's buttons and highlight, and clicks on caps
// and added buttons, press the same keys at the same moments, so the game ends exactly as it
// does with the keyboard.
TEST(WholeGame, PlayedThroughWithTheKeyboardAloneWithAControllerAloneAndWithClicksAlone) {
  const Outcome keys = PlayWholeGame(Hands::Keyboard, "whole-game-keys");
  EXPECT_EQ(keys.pad_presses + keys.clicks, 0);
  const Outcome pad = PlayWholeGame(Hands::Pad, "whole-game-pad");
  const Outcome clicks = PlayWholeGame(Hands::Pointer, "whole-game-clicks");
  for (const Outcome* hands : {&pad, &clicks}) {
    EXPECT_EQ(hands->money, keys.money);
    EXPECT_EQ(hands->crack_rocks, keys.crack_rocks);
    EXPECT_EQ(hands->hoe_count, keys.hoe_count);
    EXPECT_EQ(hands->roster, keys.roster);
  }
  EXPECT_GT(pad.pad_presses, 0);
  EXPECT_GT(clicks.clicks, 0);
}

}  // namespace
