// Windows wakes sleepers on its timer tick, about 15.6 ms by default: far too coarse for a 20 ms
// frame. A high-resolution waitable timer (Windows 10 1803 on) wakes within a fraction of a
// millisecond without changing the tick for the whole system; where there is none, the tick is
// raised to 1 ms for as long as the game runs. The caller spins through what is left.
#include <windows.h>
// windows.h first: the timer header needs its types.
#include <timeapi.h>

#include <cstdlib>

#include "platform/system/monotonic_clock.h"
#include "platform/system/sleep_until.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace platform {
namespace {

HANDLE FineTimer() {
  static HANDLE timer = [] {
    HANDLE made = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                         TIMER_ALL_ACCESS);
    if (!made) {
      timeBeginPeriod(1);
      std::atexit([] { timeEndPeriod(1); });
    }
    return made;
  }();
  return timer;
}

}  // namespace

void SleepUntil(int64_t wake_ns) {
  HANDLE timer = FineTimer();
  for (int64_t left_ns = wake_ns - MonotonicNowNs(); left_ns > 0;
       left_ns = wake_ns - MonotonicNowNs()) {
    if (timer) {
      LARGE_INTEGER due;
      due.QuadPart = -(left_ns / 100);  // negative: relative, in 100 ns units
      if (due.QuadPart == 0 || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) return;
      WaitForSingleObject(timer, INFINITE);
    } else {
      // Sleep takes whole milliseconds and wakes late rather than early.
      const int64_t left_ms = left_ns / 1'000'000;
      if (left_ms < 1) return;
      Sleep(static_cast<DWORD>(left_ms));
    }
  }
}

}  // namespace platform
