// The real backend's millisecond tick count, kept on our own monotonic clock so that a wait can
// sleep until just before the tick it waits for instead of spinning through a whole millisecond.
#pragma once

#include <cstdint>

namespace platform {

// How long before a frame's tick a wait stops sleeping and spins: long enough for an ordinary
// wake-up to land in time, short enough to cost next to no processor time.
inline constexpr int64_t kSpinMarginNs = 200'000;

// Nanoseconds on the system's monotonic clock.
int64_t MonotonicNowNs();

class MonotonicClock {
 public:
  MonotonicClock();
  uint32_t Ticks() const;
  // Sleeps until `margin_ns` before the moment the tick count reaches Ticks() + ticks_ahead.
  // Returns how many nanoseconds after that moment the system let the sleep end (0 when on
  // time or when there was nothing to sleep).
  int64_t SleepUntilTick(uint32_t ticks_ahead, int64_t margin_ns) const;

 private:
  int64_t start_ns_;
};

}  // namespace platform
