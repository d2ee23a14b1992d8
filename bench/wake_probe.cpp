// A stand-in for the game's frame clock with nothing to draw: it waits out 20-ms frames exactly
// as the real window does (sleep to just before the tick, then spin) and reports how regular
// they came. Run beside the game, it tells a late picture the game caused from one the machine
// caused by waking every sleeper late.
// Usage: wake_probe SECONDS   prints: frames N late K longest MS
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/system/monotonic_clock.h"

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
  if (!(seconds > 0)) {
    std::fprintf(stderr, "usage: wake_probe SECONDS\n");
    return 2;
  }
  constexpr uint32_t kFrameMs = 20;
  const platform::MonotonicClock clock;
  const int64_t end_ns = platform::MonotonicNowNs() + static_cast<int64_t>(seconds * 1e9);
  int64_t frames = 0;
  int64_t late = 0;
  int64_t longest_ns = 0;
  int64_t last_ns = 0;
  while (platform::MonotonicNowNs() < end_ns) {
    const uint32_t start = clock.Ticks();
    const int64_t start_ns = platform::MonotonicNowNs();
    if (last_ns != 0) {
      const int64_t interval = start_ns - last_ns;
      ++frames;
      if (interval > 22'000'000) ++late;
      if (interval > longest_ns) longest_ns = interval;
    }
    last_ns = start_ns;
    for (uint32_t passed = clock.Ticks() - start; passed < kFrameMs;
         passed = clock.Ticks() - start) {
      clock.SleepUntilTick(kFrameMs - passed, platform::kSpinMarginNs);
    }
  }
  std::printf("frames %lld late %lld longest %.2f\n", static_cast<long long>(frames),
              static_cast<long long>(late), static_cast<double>(longest_ns) / 1e6);
  return 0;
}
