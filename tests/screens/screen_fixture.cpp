/*
 * Implements the ScreenTest fixture. SetUp resets the game state and hooks every platform touch to
 * count touches, request a close once virtual time passes the limit, record the current screen and
 * replay scheduled key events. Run calls a screen and reports a close request as false. Rand draws
 * come from a script. Capture, Expected and ExpectedStats read palette indices back from the
 * headless surface, so tests can compare drawn pixels.
 */
#include "screen_fixture.h"

#include "engine/display.h"
#include "engine/text.h"
#include "platform/platform.h"
#include "support/test_support.h"

// Scans every byte, so a block with no pixels has no ink.
bool HasInk(const Block& block) {
  for (uint8_t pixel : block.pixels) {
    if (pixel != 0) return true;
  }
  return false;
}

void ScreenTest::SetUp() {
  backend_ = &FreshDisplay();
  pimp = Pimp();
  status_message = " ";
  current_screen = ScreenId::Town;
  // screen_seen_ is overwritten on every touch, so after Run it holds the screen that was current
  // at the last touch.
  backend_->on_touch = [this](platform::HeadlessBackend& backend) {
    ++touches_;
    if (backend.now_ms > limit_ms_) backend.RequestClose();
    screen_seen_ = current_screen;
    for (const KeyEvent& event : events_) {
      // The counter is increased first, so an event fires once, at the touch whose number equals
      // its at_touch.
      if (event.at_touch != touches_) continue;
      if (event.down)
        backend.Press(event.vk);
      else
        backend.Release(event.vk);
    }
    // Runs after that touch's key events, so the callback sees keys pressed at this touch.
    if (on_touch_) on_touch_(touches_);
  };
}

void ScreenTest::TearDown() {
  // Drops the hook that captures this fixture and removes the scripted random source before the
  // next test.
  backend_->on_touch = nullptr;
  platform::SetRandSource(nullptr);
}

bool ScreenTest::Run(const std::function<void()>& show, uint64_t limit_ms) {
  // Worked example: with now_ms at 5000 and the default limit, a close is requested once now_ms
  // passes 35000.
  limit_ms_ = backend_->now_ms + limit_ms;
  bool closed = true;
  try {
    show();
  } catch (const platform::CloseRequested&) {
    // Clears the flag, so a later Run in the same test does not start out already closed.
    backend_->close_requested = false;
    closed = false;
  }
  // Lifts the limit, so touches outside Run never request a close.
  limit_ms_ = UINT64_MAX;
  return closed;
}

void ScreenTest::Press(std::initializer_list<int> keys) {
  for (int vk : keys) backend_->Press(vk);
}

void ScreenTest::ScriptRand(std::vector<int> draws) {
  draws_ = std::move(draws);
  draws_taken_ = 0;
  platform::SetRandSource([this]() {
    // A draw past the script adds a non-fatal failure and returns 0, so the screen keeps running.
    if (draws_taken_ >= draws_.size()) {
      ADD_FAILURE() << "more random draws than scripted";
      return 0;
    }
    return draws_[draws_taken_++];
  });
}

Block ScreenTest::Capture(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  std::vector<uint8_t> pixels, palette;
  int32_t width = 0, height = 0;
  Block block{left, top, right, bottom, {}};
  // If the capture fails, the block keeps no pixels and so differs from any filled block.
  if (!backend_->CaptureIndexed(pixels, palette, &width, &height)) return block;
  for (int32_t y = top; y < bottom; ++y) {
    // Row-major indexing: with width 800, pixel x 10, y 2 is byte 1610.
    for (int32_t x = left; x < right; ++x) block.pixels.push_back(pixels[y * width + x]);
  }
  return block;
}

Block ScreenTest::Expected(const std::vector<TextLine>& lines, int32_t left, int32_t top,
                           int32_t right, int32_t bottom) {
  // Draws on the live surface, so anything the screen drew here must be captured before this call.
  FillArea(left, right, top, bottom, 0);
  for (const TextLine& line : lines) {
    if (line.third.empty())
      DrawShadowText(line.first, line.second, line.x, line.y);
    else
      DrawShadowText(line.first, line.second, line.third, line.x, line.y);
  }
  return Capture(left, top, right, bottom);
}

Block ScreenTest::ExpectedStats(const StatsFigures& figures) {
  FillArea(606, 800, 490, 600, 0);
  DrawExpectedStats(figures, 650);
  return Capture(606, 490, 800, 600);
}

void ScreenTest::ExpectShopPanelFrame() const {
  Block panel = Capture(0, 484, 800, 600);
  // The panel spans the full width from row 484, so (x, y) is found at (y - 484) * 800 + x.
  auto at = [&](int32_t x, int32_t y) { return panel.pixels[(y - 484) * 800 + x]; };
  for (int32_t x : {0, 300, 799}) {
    EXPECT_EQ(at(x, 484), 0xFF);
    EXPECT_EQ(at(x, 485), 0xFF);
    for (int32_t y = 486; y < 490; ++y) EXPECT_EQ(at(x, y), 0x82) << x << "," << y;
  }
  for (int32_t y : {490, 495, 599}) {
    EXPECT_EQ(at(599, y), 0);
    EXPECT_EQ(at(600, y), 0xFF);
    for (int32_t x = 601; x < 605; ++x) EXPECT_EQ(at(x, y), 0x82) << x << "," << y;
    EXPECT_EQ(at(605, y), 0xFF);
    EXPECT_EQ(at(606, y), 0);
  }
}
