#include "platform/input/screen_keys.h"

#include <bitset>

namespace platform {
namespace {

// The town's frame: it rests what is left of it, often in two or three pieces.
constexpr uint32_t kFrameMs = 20;

struct Passes {
  std::bitset<256> now;     // polled since the pass began
  std::bitset<256> done;    // the last pass's
  bool done_whole = false;  // the last pass ended with a key polled again: it was all of it
  bool polled_since_rest = false;
};
Passes passes;

void EndPass(bool whole) {
  passes.done = passes.now;
  passes.done_whole = whole;
  passes.now.reset();
}

}  // namespace

void NoteScreenKeyPolled(int vk) {
  const size_t key = static_cast<size_t>(vk & 0xFF);
  if (passes.now.test(key)) EndPass(true);  // polled again: the loop began its next pass
  passes.now.set(key);
  passes.polled_since_rest = true;
}

void NoteScreenDrawn() {
  if (passes.now.any()) EndPass(false);
}

void NoteNewScreen() {
  passes = Passes();
}

void NoteGameRests(uint32_t ms) {
  if (passes.now.any()) {
    EndPass(false);
  } else if (!passes.polled_since_rest && ms > kFrameMs) {
    passes.done.reset();
    passes.done_whole = false;
  }
  passes.polled_since_rest = false;
}

std::vector<int> ScreenKeys() {
  // A whole pass of the same screen, and what the next has polled so far; or the pass under way
  // since the screen changed; or, before its first poll, the last one's.
  const std::bitset<256> keys = passes.done_whole  ? passes.done | passes.now
                                : passes.now.any() ? passes.now
                                                   : passes.done;
  std::vector<int> read;
  for (size_t vk = 1; vk < keys.size(); ++vk) {
    if (keys.test(vk)) read.push_back(static_cast<int>(vk));
  }
  return read;
}

void ForgetScreenKeys() {
  passes = Passes();
}

}  // namespace platform
