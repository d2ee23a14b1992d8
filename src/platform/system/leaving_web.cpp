// A browser may discard a hidden tab without a word, on a phone within minutes of switching apps:
// the page's visibilitychange to hidden and pagehide are the last moments the game is sure to
// run. The game acts inside the handler, before the browser goes on.
#include <emscripten.h>

#include "platform/system/leaving.h"

namespace {

void (*on_leaving)() = nullptr;

// clang-format off
EM_JS(void, corvellan_watch_leaving, (), {
  const leaving = () => {
    try {
      if (Module['_corvellan_page_leaving']) Module['_corvellan_page_leaving']();
    } catch (error) {
      // The program has ended: there is nothing left to keep.
    }
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') leaving();
  });
  window.addEventListener('pagehide', leaving);
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void corvellan_page_leaving() {
  if (on_leaving) on_leaving();
}

namespace platform {

void WatchForLeaving(SDL_Window*, void (*leaving)()) {
  if (!on_leaving) corvellan_watch_leaving();
  on_leaving = leaving;
}

}  // namespace platform
