/*
 * Sleeps to an absolute CLOCK_MONOTONIC moment, the same clock MonotonicNowNs reads.
 */
#include "platform/system/sleep_until.h"

#include <time.h>

namespace platform {

void SleepUntil(int64_t wake_ns) {
  timespec wake;
  wake.tv_sec = static_cast<time_t>(wake_ns / 1'000'000'000);
  wake.tv_nsec = static_cast<long>(wake_ns % 1'000'000'000);
  // When a signal interrupts the sleep, it resumes toward the same absolute deadline.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) != 0) {
  }
}

}  // namespace platform
