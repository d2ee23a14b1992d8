// The five intro pictures, each waiting for its own key, and a driver that passes them from the
// headless backend's touches: each key pressed at its picture's poll and let go 50 ms later.
#pragma once

#include <cstdint>
#include <iterator>

#include "model/current_screen.h"
#include "platform/headless.h"
#include "platform/platform.h"

inline constexpr const char* INTRO_PICTURES[] = {"INTRO1.BMP", "controls2.BMP", "instructions.BMP",
                                                 "pointers.BMP", "pimpcrown.BMP"};
inline constexpr int INTRO_KEYS[] = {platform::VK_RETURN, platform::VK_SPACE, platform::VK_RETURN,
                                     platform::VK_SPACE, platform::VK_RETURN};

struct IntroPresser {
  int picture = 0;
  uint64_t pressed_at = 0;

  // One touch of the game: false once the intro is over, so the caller takes the touch.
  bool Touch(platform::HeadlessBackend& backend) {
    if (current_screen != ScreenId::Intro) return false;
    if (picture < static_cast<int>(std::size(INTRO_KEYS)) &&
        backend.polling_key == INTRO_KEYS[picture] && pressed_at == 0) {
      backend.ReleaseAll();
      backend.Press(INTRO_KEYS[picture]);
      pressed_at = backend.now_ms;
      ++picture;
    } else if (pressed_at != 0 && backend.now_ms > pressed_at + 50) {
      backend.ReleaseAll();
      pressed_at = 0;
    }
    return true;
  }
};
