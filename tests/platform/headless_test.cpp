// The headless backend's virtual clock, keyboard, messages and close requests, and the C
// runtime's random sequence.
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/platform.h"
#include "support/test_support.h"

namespace {

// Setting tick_base before the first read moves the clock's starting point; Idle(n) then adds n
// milliseconds, and the seconds read by Time64 follow the same clock.
TEST(Headless, IdleAdvancesTheVirtualClockAndCalendarFollows) {
  platform::HeadlessBackend& backend = FreshHeadless();
  backend.tick_base = 100;
  const uint32_t start = platform::GetTickCount();
  const int64_t start_seconds = platform::Time64();
  platform::Idle(20);
  EXPECT_EQ(platform::GetTickCount() - start, 20u);
  platform::Idle(2000);
  EXPECT_EQ(platform::Time64() - start_seconds, 2);
  EXPECT_EQ(platform::DiffTime64(start_seconds + 5, start_seconds), 5.0);
}

// The tick count is 32 bits and wraps: 4294967290 plus 20 is 4294967310, and less 4294967296 that
// leaves 14.
TEST(Headless, ClockWrapsLikeTheTickCounter) {
  platform::HeadlessBackend& backend = FreshHeadless();
  backend.tick_base = 4294967290u;
  platform::Idle(20);
  EXPECT_EQ(platform::GetTickCount(), 14u);
}

// A key loop polls the same keys over and over: each new pass costs one virtual millisecond, so
// a loop waiting for a key that never comes still sees time pass.
TEST(Headless, EachPassOfAKeyLoopCostsOneMillisecond) {
  platform::HeadlessBackend& backend = FreshHeadless();
  for (int pass = 0; pass < 50; ++pass) {
    platform::GetAsyncKeyState(platform::VK_RETURN);
    platform::GetAsyncKeyState(platform::VK_SPACE);
  }
  // Fifty passes cost 49 milliseconds, not 100: the first pass starts at 0, and both keys polled
  // in one pass share a millisecond; only a repeated pass moves the clock.
  EXPECT_EQ(backend.now_ms, 49u);
}

TEST(Headless, ClockReadsAloneStillAdvance) {
  platform::HeadlessBackend& backend = FreshHeadless();
  const uint32_t start = platform::GetTickCount();
  // This loop ends only because each GetTickCount read moves the clock on; otherwise it would spin
  // forever.
  while (platform::GetTickCount() - start < 5) {
  }
  EXPECT_GE(backend.now_ms, 5u);
}

TEST(Headless, KeysAreDownOnlyBetweenPressAndRelease) {
  platform::HeadlessBackend& backend = FreshHeadless();
  EXPECT_EQ(platform::GetAsyncKeyState(platform::VK_F3), 0);
  backend.Press(platform::VK_F3);
  // Only the high bit, 0x8000, is checked as the down state.
  EXPECT_EQ(platform::GetAsyncKeyState(platform::VK_F3) & 0x8000, 0x8000);
  EXPECT_EQ(platform::GetAsyncKeyState(platform::VK_F4), 0);
  backend.Release(platform::VK_F3);
  EXPECT_EQ(platform::GetAsyncKeyState(platform::VK_F3), 0);
}

TEST(Headless, TouchHookSeesEveryPollWithTheCurrentTime) {
  platform::HeadlessBackend& backend = FreshHeadless();
  std::vector<uint64_t> seen;
  // The hook runs on each poll and is handed the backend, so it can press keys at a chosen virtual
  // time.
  backend.on_touch = [&seen](platform::HeadlessBackend& b) {
    seen.push_back(b.now_ms);
    if (b.now_ms >= 30) b.Press(platform::VK_RETURN);
  };
  int passes = 0;
  while (!(platform::GetAsyncKeyState(platform::VK_RETURN) & 0x8000)) ++passes;
  EXPECT_EQ(backend.now_ms, 30u);
  EXPECT_EQ(passes, 30);
  // Polls at 0 to 29 find Enter up, giving 30 passes; at 30 the hook presses Enter before the poll
  // reads it, so there are 31 hook calls and the clock stops at 30.
  EXPECT_EQ(seen.size(), 31u);
}

TEST(Headless, CloseRequestThrowsOutOfEveryWait) {
  platform::HeadlessBackend& backend = FreshHeadless();
  // Once a close is requested, each key poll, clock read and idle throws CloseRequested, so a wait
  // loop built on them is left through the exception.
  backend.RequestClose();
  EXPECT_THROW(platform::GetAsyncKeyState(platform::VK_SPACE), platform::CloseRequested);
  EXPECT_THROW(platform::GetTickCount(), platform::CloseRequested);
  EXPECT_THROW(platform::Time64(), platform::CloseRequested);
  EXPECT_THROW(platform::Idle(20), platform::CloseRequested);
}

TEST(Headless, MessagesComeOutOneAtATimeInOrder) {
  FreshHeadless();
  EXPECT_EQ(platform::PeekGameMessage(), platform::WM_NONE);
  platform::PostGameMessage(platform::WM_DESTROY);
  platform::PostGameMessage(platform::WM_QUIT);
  EXPECT_EQ(platform::PeekGameMessage(), platform::WM_DESTROY);
  EXPECT_EQ(platform::PeekGameMessage(), platform::WM_QUIT);
  EXPECT_EQ(platform::PeekGameMessage(), platform::WM_NONE);
}

// The unseeded C runtime generator: every run replays the same draws.
TEST(Rand, ReplaysTheCRuntimeSequence) {
  // Removing any scripted source makes Rand draw from the C runtime generator; reseeding with 1
  // restarts the same list.
  platform::SetRandSource(nullptr);
  platform::SeedRandForTests(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int value : expected) EXPECT_EQ(platform::Rand(), value);
  platform::SeedRandForTests(1);
  EXPECT_EQ(platform::Rand(), 41);
}

TEST(Rand, ScriptedSourceOverridesAndCanBeRemoved) {
  platform::SeedRandForTests(1);
  platform::SetRandSource([] { return 7; });
  EXPECT_EQ(platform::Rand(), 7);
  platform::SetRandSource(nullptr);
  // The generator still gives its first value after the scripted draw, so a scripted source
  // consumes none of its sequence.
  EXPECT_EQ(platform::Rand(), 41);
}

TEST(Png, WritesAValidHeaderAndRefusesBadSizes) {
  const std::string path = MakeTempDir("png") + "/out.png";
  std::vector<uint32_t> pixels(6, 0xFF112233u);
  ASSERT_TRUE(platform::WritePng(path, 3, 2, pixels));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // 33 bytes cover the 8-byte signature and the IHDR chunk (length, type, 13 bytes of data, CRC);
  // width and height are big-endian from bytes 16 and 20, so their low bytes are 19 and 23.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes[1], 'P');
  EXPECT_EQ(bytes[19], 3);  // width, big-endian
  EXPECT_EQ(bytes[23], 2);  // height
  // Zero width is refused, and so is a size needing more pixels than are given: 4 by 2 needs 8.
  EXPECT_FALSE(platform::WritePng(path, 0, 2, pixels));
  EXPECT_FALSE(platform::WritePng(path, 4, 2, pixels));  // too few pixels
}

TEST(Font, MissingFontFileIsReportedNotFatal) {
  EXPECT_FALSE(platform::OpenFont("/nonexistent/font.ttf", 12));
  platform::TextMask mask;
  EXPECT_FALSE(platform::RenderText("Money: ", mask));
  EXPECT_EQ(platform::TextWidth("Money: "), 0);
}

TEST(Font, RendersAOneBitMaskOfTheText) {
  ASSERT_TRUE(platform::OpenFont(DataDir() + "/DejaVuSans-Bold.ttf", 12));
  platform::TextMask mask;
  ASSERT_TRUE(platform::RenderText("Money: 3000", mask));
  EXPECT_EQ(mask.width, platform::TextWidth("Money: 3000"));
  int covered = 0;
  // Each mask entry is one coverage bit, so summing them counts the covered pixels.
  for (uint8_t bit : mask.bits) {
    EXPECT_LE(bit, 1);
    covered += bit;
  }
  EXPECT_GT(covered, 50);
  // An empty string renders successfully to a mask of width 0.
  ASSERT_TRUE(platform::RenderText("", mask));
  EXPECT_EQ(mask.width, 0);
}

}  // namespace
