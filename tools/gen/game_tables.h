// The rules the pictures print: names, prices, keys and file names. The data tests compare these
// with the game's own tables, so a picture can never promise what the game does not do.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gen {

constexpr int kRosterSize = 10;

// Hoe n (1-10) is entry n - 1.
constexpr std::array<std::string_view, kRosterSize> kHoeNames = {
    "Lorissa", "Tamberly", "Zinnia",  "Opaline", "Marquette",
    "Delphy",  "Kirrin",   "Averine", "Solenne", "Bettany"};

// Price of the hoe offered while `owned` hoes are owned: entry owned - 1, for owned 1 to 9.
// "HoeK.BMP" shows the offer made while K hoes are owned, i.e. hoe K + 1.
constexpr std::array<int32_t, 9> kHoePrices = {500,   1000,  2000,  4000, 8000,
                                               16000, 32000, 64000, 99999};

constexpr int32_t kCrownPrice = 1000000;
constexpr int kHoesForCrown = 10;

// A fight needs `money_needed` in hand; its stake is drawn from stake_low to stake_high, won
// whole or lost by half.
struct Opponent {
  std::string_view key;
  std::string_view name;
  int32_t money_needed;
  int32_t stake_low;
  int32_t stake_high;
};

constexpr std::array<Opponent, 4> kOpponents = {{
    {"F1", "Hobo", 100, 1, 100},
    {"F2", "Bouncer", 1000, 100, 1099},
    {"F3", "Rudd Malvern", 5000, 1000, 5999},
    {"F4", "Tull Varga", 10000, 5000, 14999},
}};

// The upgrade shop's offers with the price of the first upgrade of each kind (they double with
// every upgrade bought, except the cure). Each is bought with its keypad key or the digit key of
// the same number.
struct UpgradeOffer {
  std::string_view key;
  std::string_view digit;
  std::string_view what;
  int32_t first_price;
};
constexpr std::array<UpgradeOffer, 5> kUpgrades = {{
    {"Num 0", "0", "Time Out + 1 minute", 200},
    {"Num 1", "1", "Rate + 3", 1000},
    {"Num 2", "2", "Loyalty + 10%", 500},
    {"Num 3", "3", "Cure her STD", 1000},
    {"Num 4", "4", "STD Resist + 10", 100},
}};

// What a crack rock fetches for every hoe owned.
constexpr int32_t kCrackWorthPerHoe = 2000;

// Town cell codes of the world file.
enum CellCode : int32_t {
  kCellEmpty = 0,
  kCellBuyDoor = 2,
  kCellUpgradeDoor = 3,
  kCellFightDoor = 4,
  kCellCrackDoor = 5,
  kCellWall = 10,
  kCellFirstHoe = 11,  // hoe n stands on code 10 + n
};

// The five pictures shown at start-up and the key that ends each.
struct IntroPage {
  std::string_view file;
  std::string_view key;
};
constexpr std::array<IntroPage, 5> kIntroPages = {{
    {"INTRO1.BMP", "Enter"},
    {"controls2.BMP", "Space"},
    {"instructions.BMP", "Enter"},
    {"pointers.BMP", "Space"},
    {"pimpcrown.BMP", "Enter"},
}};

// Frame sizes of the sprite sheets (one-pixel lines around and between cells).
struct SheetSize {
  int frame_width;
  int frame_height;
  int frames;
};
constexpr SheetSize kTownSheet = {672, 507, 1};
constexpr SheetSize kPlayerSheet = {15, 23, 24};
constexpr SheetSize kObstacleSheet = {16, 15, 1};
constexpr SheetSize kFirstHoeSheet = {25, 28, 1};
constexpr SheetSize kHoeSheet = {64, 79, 1};

constexpr int SheetWidth(const SheetSize& s) {
  return s.frames * (s.frame_width + 1) + 1;
}
constexpr int SheetHeight(const SheetSize& s) {
  return s.frame_height + 2;
}

// The town picture is drawn stretched to this size on screen.
constexpr int kTownDrawnWidth = 1472;
constexpr int kTownDrawnHeight = 1152;
constexpr int kTownRows = 18;
constexpr int kTownColumns = 30;

// The see-through colour of every sprite sheet.
constexpr uint8_t kColorKey = 255;

}  // namespace gen
