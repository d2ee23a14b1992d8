#include <emscripten.h>

#include "platform/system/system_turn.h"

namespace platform {
namespace {

// A phone runs the start-up several times slower than a desktop, and the first run of each of the
// program's functions includes its compilation: a piece of work this long here may well be a
// long task there, one the page cannot answer in.
constexpr double kLongestTurnMs = 4.0;

// When the page last had a turn, as far as can be seen: a message posted to itself is handled
// only once the game has handed the browser back its thread (a sleep, a wait for a key, or the
// turn given below), and it notes the time then.
EM_JS(double, corvellan_last_page_turn, (), {
  let turn = Module.corvellanPageTurn;
  if (!turn) {
    turn = Module.corvellanPageTurn = { at: 0, pending: false, channel: new MessageChannel() };
    turn.channel.port1.onmessage = () => {
      turn.at = performance.now();
      turn.pending = false;
    };
  }
  if (!turn.pending) {
    turn.pending = true;
    turn.channel.port2.postMessage(0);
  }
  return turn.at;
});

// The page's turn without a timer's minimum delay: a message comes back as soon as the browser
// has handled what was waiting before it. The game may end in the piece of work that follows
// the turn; a second message then lets the runtime see that, as it does after a timer's wake-up.
EM_ASYNC_JS(void, corvellan_give_page_turn, (), {
  await new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (event) => {
      if (event.data === 'turn') {
        resolve();
        channel.port2.postMessage('after');
        return;
      }
      channel.port1.close();
      if (typeof maybeExit === 'function') maybeExit();
    };
    channel.port2.postMessage('turn');
  });
});

}  // namespace

void LetSystemRespond() {
  if (emscripten_get_now() - corvellan_last_page_turn() < kLongestTurnMs) return;
  corvellan_give_page_turn();
}

}  // namespace platform
