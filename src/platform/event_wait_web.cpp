#include <emscripten.h>

#include "platform/event_wait.h"

namespace platform {
namespace {

// Gives the browser its turn until the player does something on the page or `timeout_ms` has
// passed. The page's events reach SDL through its own listeners, so the game goes on only after
// the event that woke it has been handed to them all. A browser tells nothing when a gamepad's
// button goes down: with one connected, SDL must look at it every frame.
EM_ASYNC_JS(void, corvellan_wait_for_input, (int timeout_ms), {
  const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()).filter((p) => p) : [];
  if (pads.length > 0) timeout_ms = Math.min(timeout_ms, 16);
  const kinds = ['keydown', 'keyup', 'pointerdown', 'pointerup', 'pointermove', 'pointercancel',
    'mousedown', 'mouseup', 'mousemove', 'touchstart', 'touchmove', 'touchend', 'wheel', 'resize',
    'focus', 'blur', 'visibilitychange', 'fullscreenchange', 'gamepadconnected',
    'gamepaddisconnected'];
  await new Promise((resolve) => {
    let timer = 0;
    const woken = () => {
      clearTimeout(timer);
      for (const kind of kinds) window.removeEventListener(kind, woken, true);
      setTimeout(resolve, 0);
    };
    timer = setTimeout(woken, timeout_ms);
    for (const kind of kinds) window.addEventListener(kind, woken, { capture: true, passive: true });
  });
});

}  // namespace

bool WaitForEvent(SDL_Event& event, uint32_t timeout_ms) {
  if (SDL_PollEvent(&event)) return true;
  corvellan_wait_for_input(static_cast<int>(timeout_ms));
  return SDL_PollEvent(&event) != 0;
}

}  // namespace platform
