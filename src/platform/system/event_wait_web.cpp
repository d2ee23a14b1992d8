#include <emscripten.h>

#include "platform/system/event_wait.h"

namespace platform {
namespace {

// Gives the browser its turn until the player does something on the page or `timeout_ms` has
// passed. The page's events reach SDL through its own listeners, so the game goes on only after
// the event that woke it has been handed to them all. A browser tells nothing when a gamepad's
// button goes down: with one connected, SDL must look at it every frame.
// The listeners that wake the game are added once and stay: adding and removing touch and wheel
// listeners at every wait made the browser work out the page's input areas again and draw a
// frame each time, which was most of what a waiting page cost.
// clang-format off
EM_ASYNC_JS(void, corvellan_wait_for_input, (int timeout_ms), {
  const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()).filter((p) => p) : [];
  if (pads.length > 0) timeout_ms = Math.min(timeout_ms, 16);
  let waker = Module.corvellanWaker;
  if (!waker) {
    waker = Module.corvellanWaker = { wake: null };
    const kinds = ['keydown', 'keyup', 'pointerdown', 'pointerup', 'pointermove', 'pointercancel',
      'mousedown', 'mouseup', 'mousemove', 'touchstart', 'touchmove', 'touchend', 'wheel',
      'resize', 'focus', 'blur', 'visibilitychange', 'fullscreenchange', 'gamepadconnected',
      'gamepaddisconnected'];
    const woken = () => { if (waker.wake) waker.wake(); };
    for (const kind of kinds) window.addEventListener(kind, woken, { capture: true, passive: true });
  }
  // The game may end in the piece of work that follows the wake-up; a timer after it lets the
  // runtime see that and show the end card.
  const resume = (resolve) => {
    resolve();
    setTimeout(() => { if (typeof maybeExit === 'function') maybeExit(); }, 0);
  };
  await new Promise((resolve) => {
    const timer = setTimeout(() => {
      waker.wake = null;
      resume(resolve);
    }, timeout_ms);
    waker.wake = () => {
      waker.wake = null;
      clearTimeout(timer);
      setTimeout(() => resume(resolve), 0);
    };
  });
});
// clang-format on

}  // namespace

bool WaitForEvent(SDL_Event& event, uint32_t timeout_ms) {
  if (SDL_PollEvent(&event)) return true;
  corvellan_wait_for_input(static_cast<int>(timeout_ms));
  return SDL_PollEvent(&event) != 0;
}

// Nothing from outside the page asks the game to end: the browser simply closes the page. Every
// wake-up costs the page a turn of its whole event loop, so the game looks round less often when
// no event comes; still within kPollsForgottenMs (input_map.h), or the key caps of a waiting
// picture would go and come back at every look.
uint32_t LongestQuietWaitMs() {
  return 750;
}

}  // namespace platform
