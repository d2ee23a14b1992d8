// Ctrl+C in the console the game was started from ends it as the window's close button does:
// the next clock read or key poll throws CloseRequested, which the shell turns into the normal
// shut-down. Run in a child process, since the request cannot be taken back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"
#include "support/test_support.h"
#include "support/test_system.h"

namespace {

// Exits 0 once a poll refuses to go on, 1 if none does within two seconds.
[[noreturn]] void InterruptAndPoll() {
  FreshHeadless();  // installs the handlers
  InterruptThisProcess();
  for (int attempt = 0; attempt < 200; ++attempt) {
    try {
      platform::GetAsyncKeyState(platform::VK_RETURN);
    } catch (const platform::CloseRequested&) {
      std::exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::exit(1);
}

TEST(CloseSignalsDeathTest, CtrlCFromTheConsoleAsksTheGameToClose) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(InterruptAndPoll(), testing::ExitedWithCode(0), "");
}

}  // namespace
