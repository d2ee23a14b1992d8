// Sleeping until a moment of the monotonic clock. One file per system (sleep_until*.cpp).
#pragma once

#include <cstdint>

namespace platform {

// Sleeps until MonotonicNowNs() reaches `wake_ns`, or at most a millisecond before it where the
// system sleeps only in whole milliseconds.
void SleepUntil(int64_t wake_ns);

}  // namespace platform
