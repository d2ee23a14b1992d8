// The real backend's millisecond tick count, kept on our own monotonic clock so that a wait can
// sleep until just before the tick it waits for instead of spinning through a whole millisecond.
#pragma once

#include <cstdint>

namespace platform {

class MonotonicClock {
 public:
  MonotonicClock();
  uint32_t Ticks() const;
  // Sleeps until `margin_ns` before the moment the tick count reaches Ticks() + ticks_ahead.
  void SleepUntilTick(uint32_t ticks_ahead, int64_t margin_ns) const;

 private:
  int64_t start_ns_;
};

}  // namespace platform
