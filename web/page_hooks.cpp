// The page's read-only hooks for tests and tools (web/corvellan-page.js wraps them):
// corvellanState() reads the game's state as the replay tool's `state` writes it, and
// corvellanCapture() the visible surface through its palette as the replay tool's `shot` PNG.
// The page calls them between the game's waits, never while the game runs.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "state_json.h"

namespace {
std::vector<uint8_t> captured_png;
}  // namespace

extern "C" {

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* corvellan_state_json() {
  static std::string json;
  json = GameStateJson(static_cast<uint64_t>(emscripten_get_now()));
  return json.c_str();
}

// The PNG's bytes, valid until the next call; corvellan_capture_size() tells how many there are
// (0 before the first picture).
EMSCRIPTEN_KEEPALIVE const uint8_t* corvellan_capture_png() {
  int32_t width = 0;
  int32_t height = 0;
  const std::vector<uint32_t> argb = platform::VisibleSurfaceArgb(&width, &height);
  captured_png = platform::EncodePng(width, height, argb);
  return captured_png.data();
}

EMSCRIPTEN_KEEPALIVE int32_t corvellan_capture_size() {
  return static_cast<int32_t>(captured_png.size());
}

}  // extern "C"
