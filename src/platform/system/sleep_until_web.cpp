// A wait in the browser must hand the page back to the browser, or no key, picture or sound
// gets through. Emscripten takes an absolute clock_nanosleep deadline for a duration and spins
// without yielding, so the wait sleeps with emscripten_sleep (ASYNCIFY) instead, in steps of
// whole milliseconds, since the browser's timers wake late rather than early; the caller spins
// through what is left of the last one.
#include <emscripten.h>

#include "platform/system/monotonic_clock.h"
#include "platform/system/sleep_until.h"

namespace platform {

void SleepUntil(int64_t wake_ns) {
  for (int64_t left_ms = (wake_ns - MonotonicNowNs()) / 1'000'000; left_ms >= 1;
       left_ms = (wake_ns - MonotonicNowNs()) / 1'000'000) {
    emscripten_sleep(static_cast<unsigned int>(left_ms));
  }
}

}  // namespace platform
