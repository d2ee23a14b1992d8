#include <emscripten.h>

#include "platform/platform.h"

namespace platform {
namespace {

// Longer than this without the page's turn counts as a long task that the page cannot answer in.
constexpr double kLongestTurnMs = 30.0;
double last_turn_ms = 0.0;

}  // namespace

void LetSystemRespond() {
  const double now = emscripten_get_now();
  if (now - last_turn_ms < kLongestTurnMs) return;
  emscripten_sleep(0);
  last_turn_ms = emscripten_get_now();
}

}  // namespace platform
