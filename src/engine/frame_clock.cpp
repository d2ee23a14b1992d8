#include "engine/frame_clock.h"

#include "platform/platform.h"

uint32_t clock_start = 0;

uint32_t GetClock() {
  return platform::GetTickCount();
}

uint32_t StartClock() {
  clock_start = GetClock();
  return clock_start;
}

uint32_t WaitClock(uint32_t ms) {
  // Unsigned differences keep the wait right across the wrap of the 32-bit tick count.
  for (uint32_t passed = GetClock() - clock_start; passed < ms; passed = GetClock() - clock_start) {
    platform::Idle(ms - passed);
  }
  return GetClock();
}
