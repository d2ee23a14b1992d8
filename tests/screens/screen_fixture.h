// Drives one screen on the headless display: scripted keys and draws, a time limit so a screen
// that never closes fails instead of hanging, and captures of the visible pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/current_screen.h"
#include "model/records.h"
#include "platform/headless.h"
#include "support/stats_lines.h"

// A key going down or up at a given touch of the platform (every poll, clock read and idle).
struct KeyEvent {
  uint64_t at_touch;
  int vk;
  bool down;
};

// Palette indices of a block of the visible surface, row by row.
struct Block {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::vector<uint8_t> pixels;
  bool operator==(const Block&) const = default;
};

// True when anything but palette index 0 was drawn in the block.
bool HasInk(const Block& block);

// One shadowed text: its two or three parts (an empty third means the two-part form) and place.
struct TextLine {
  std::string first, second, third;
  int32_t x, y;
};

class ScreenTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a screen; false when it was still open after `limit_ms` of virtual time.
  bool Run(const std::function<void()>& show, uint64_t limit_ms = 30000);
  void Press(std::initializer_list<int> keys);
  void At(uint64_t touch, int vk, bool down) { events_.push_back({touch, vk, down}); }
  // Rand() returns these raw values in order; a draw past the end fails the test.
  void ScriptRand(std::vector<int> draws);
  size_t DrawsTaken() const { return draws_taken_; }

  Block Capture(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
  // The same block after blacking it out and drawing only `lines` on it: the expected look of
  // a band of text on the shops' black panel.
  Block Expected(const std::vector<TextLine>& lines, int32_t left, int32_t top, int32_t right,
                 int32_t bottom);
  // The player's four lines beside the shops' divider (606, 490 to 800, 600), as they must look.
  Block ExpectedStats(const StatsFigures& figures);
  // The framed bottom band of the shops.
  void ExpectShopPanelFrame() const;

  platform::HeadlessBackend* backend_ = nullptr;
  uint64_t touches_ = 0;
  ScreenId screen_seen_ = ScreenId::Town;
  // Extra work at a touch (captures, checks), after the key events of that touch.
  std::function<void(uint64_t touch)> on_touch_;

 private:
  std::vector<KeyEvent> events_;
  std::vector<int> draws_;
  size_t draws_taken_ = 0;
  uint64_t limit_ms_ = UINT64_MAX;  // only Run sets a limit
};
