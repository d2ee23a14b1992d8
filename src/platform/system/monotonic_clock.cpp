/*
 * Counts milliseconds on CLOCK_MONOTONIC from the clock's construction, and sleeps through
 * SleepUntil to a tick's start, less a margin.
 */
#include "platform/system/monotonic_clock.h"

#include <time.h>

#include "platform/system/sleep_until.h"

namespace platform {

int64_t MonotonicNowNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

MonotonicClock::MonotonicClock() : start_ns_(MonotonicNowNs()) {}

uint32_t MonotonicClock::Ticks() const {
  return static_cast<uint32_t>((MonotonicNowNs() - start_ns_) / 1'000'000);
}

int64_t MonotonicClock::SleepUntilTick(uint32_t ticks_ahead, int64_t margin_ns) const {
  const int64_t elapsed_ms = (MonotonicNowNs() - start_ns_) / 1'000'000;
  // The wake moment is a whole-millisecond boundary counted from start_ns_, so the part of the
  // current tick already gone does not shift it.
  const int64_t wake_ns = start_ns_ + (elapsed_ms + ticks_ahead) * 1'000'000 - margin_ns;
  if (wake_ns <= MonotonicNowNs()) return 0;
  SleepUntil(wake_ns);
  const int64_t late_ns = MonotonicNowNs() - wake_ns;
  return late_ns > 0 ? late_ns : 0;
}

}  // namespace platform
