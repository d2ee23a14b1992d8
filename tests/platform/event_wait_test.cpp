// The real backend's wait for a key: it ends as soon as an event comes (a key is seen well within
// one 20 ms frame of being pressed), and otherwise at its timeout, not before.
#include "platform/system/event_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPressAfterMs = 60;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class EventWaitTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(EventWaitTest, AKeyPressedDuringTheWaitEndsItAtOnce) {
  std::thread presser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPressAfterMs));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    key.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&key);
  });
  const Clock::time_point start = Clock::now();
  SDL_Event event{};
  const bool got = platform::WaitForEvent(event, 2000);
  const double waited = MsSince(start);
  presser.join();
  ASSERT_TRUE(got);
  EXPECT_EQ(event.type, uint32_t(SDL_KEYDOWN));
  EXPECT_GE(waited, kPressAfterMs - 5);
  EXPECT_LT(waited, kPressAfterMs + 20)
      << "the key was seen " << waited - kPressAfterMs << " ms after it came";
}

TEST_F(EventWaitTest, WithNothingToSayItWaitsOutItsTimeout) {
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  const Clock::time_point start = Clock::now();
  SDL_Event event{};
  EXPECT_FALSE(platform::WaitForEvent(event, 120));
  EXPECT_GE(MsSince(start), 110);
}

}  // namespace
