// The browser's clock. A wait must hand the page back to the browser, or no key, picture or
// sound gets through: Emscripten takes an absolute clock_nanosleep deadline for a duration and
// spins without yielding, so a wait here sleeps with emscripten_sleep (ASYNCIFY), in whole
// milliseconds, and leaves what is left of the last one to the caller's spinning.
#include <emscripten.h>
#include <time.h>

#include "platform/monotonic_clock.h"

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
  const int64_t wake_ns = start_ns_ + (elapsed_ms + ticks_ahead) * 1'000'000 - margin_ns;
  // The browser's timers are late rather than early, so sleep to the deadline in steps of whole
  // milliseconds rather than all at once.
  for (int64_t left_ms = (wake_ns - MonotonicNowNs()) / 1'000'000; left_ms >= 1;
       left_ms = (wake_ns - MonotonicNowNs()) / 1'000'000) {
    emscripten_sleep(static_cast<unsigned int>(left_ms));
  }
  const int64_t late_ns = MonotonicNowNs() - wake_ns;
  return late_ns > 0 ? late_ns : 0;
}

}  // namespace platform
