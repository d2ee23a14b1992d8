// In the browser the kept game lives in the page's localStorage, which is written at once and
// kept by the browser: the same texts as the desktop's files, under the keys corvellan.game,
// corvellan.game.prev and corvellan.game.damaged. The Web Locks API lets one tab at a time keep
// the game; the browser drops a tab's lock when the tab goes.
#include <emscripten.h>

#include <string>

#include "platform/saves/kept_store.h"

namespace {

constexpr const char* kCurrent = "corvellan.game";
constexpr const char* kPrevious = "corvellan.game.prev";

// clang-format off
// Copies the stored text into `buffer` and returns its length in bytes; -1 when there is none,
// -2 when the page may not use storage. A buffer too small takes nothing.
EM_JS(int, corvellan_read_kept, (const char* key, char* buffer, int size), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) return -1;
    const length = lengthBytesUTF8(text);
    if (length < size) stringToUTF8(text, buffer, size);
    return length;
  } catch (error) {
    return -2;
  }
});

// Writes the new save, the old one becoming the previous. Returns 1, or 0 with the reason in
// `why`.
EM_JS(int, corvellan_write_kept, (const char* text, char* why_buffer, int size), {
  let why = '';
  try {
    const storage = window.localStorage;
    const old = storage.getItem('corvellan.game');
    if (old !== null) storage.setItem('corvellan.game.prev', old);
    storage.setItem('corvellan.game', UTF8ToString(text));
    if (!Module.corvellanPersistAsked && navigator.storage && navigator.storage.persist &&
        window.matchMedia && window.matchMedia('(display-mode: standalone)').matches) {
      // An installed game asks the browser once not to clear its storage when space runs low.
      Module.corvellanPersistAsked = true;
      navigator.storage.persist().catch(() => {});
    }
  } catch (error) {
    why = 'the page may not store it (' + (error && error.name ? error.name : error) + ')';
  }
  stringToUTF8(why, why_buffer, size);
  return why ? 0 : 1;
});

// Moves the current save to a free damaged key, or to the previous save's, and writes that key
// into `buffer`; "" when nothing was moved.
EM_JS(void, corvellan_move_kept, (int damaged, char* buffer, int size), {
  let moved = '';
  try {
    const storage = window.localStorage;
    const text = storage.getItem('corvellan.game');
    if (text !== null) {
      let to = 'corvellan.game.prev';
      if (damaged) {
        to = 'corvellan.game.damaged';
        for (let n = 2; storage.getItem(to) !== null && n <= 100; n++) {
          to = 'corvellan.game.damaged.' + n;
        }
      }
      storage.setItem(to, text);
      storage.removeItem('corvellan.game');
      moved = to;
    }
  } catch (error) {
    moved = '';
  }
  stringToUTF8(moved, buffer, size);
});

// 1 when this tab holds the game's lock for as long as it lives, 0 when another tab holds it. A
// browser without the API has no other tab to tell apart.
EM_ASYNC_JS(int, corvellan_lock_kept, (), {
  if (!navigator.locks || !navigator.locks.request) return 1;
  return await new Promise((resolve) => {
    navigator.locks.request('corvellan.game', { ifAvailable: true }, (lock) => {
      if (!lock) {
        resolve(0);
        return undefined;
      }
      resolve(1);
      return new Promise(() => {});  // held until the tab goes
    }).catch(() => resolve(1));
  });
});
// clang-format on

// The key the current save was moved to, "" when none.
std::string MoveKept(bool damaged) {
  char key[64] = {};
  corvellan_move_kept(damaged ? 1 : 0, key, sizeof key);
  return key;
}

}  // namespace

namespace platform {

KeptText ReadKeptGame(KeptSlot slot) {
  KeptText kept;
  const char* key = slot == KeptSlot::Current ? kCurrent : kPrevious;
  kept.name = std::string("the page's storage (") + key + ")";
  std::string text(kLargestKeptGame + 2, '\0');
  const int length = corvellan_read_kept(key, text.data(), static_cast<int>(text.size()));
  if (length == -1) return kept;
  kept.found = length != -2;
  if (length < 0) return kept;
  text.resize(static_cast<size_t>(length) < text.size() ? static_cast<size_t>(length)
                                                        : kLargestKeptGame + 1);
  kept.text = text;
  return kept;
}

bool WriteKeptGame(const std::string& text, std::string& why) {
  char reason[256] = {};
  if (corvellan_write_kept(text.c_str(), reason, sizeof reason)) return true;
  why = reason;
  return false;
}

std::string SetAsideDamagedGame(std::string& why) {
  const std::string moved = MoveKept(true);
  if (moved.empty()) {
    why = "the page may not store it";
    return "";
  }
  return "the page's storage (" + moved + ")";
}

bool RetireKeptGame(std::string&) {
  MoveKept(false);
  return true;
}

KeptLock LockKeptGame() {
  static int held = -1;
  if (held < 0) held = corvellan_lock_kept();
  return held ? KeptLock::Ours : KeptLock::InUse;
}

const char* OtherCopyPlace() {
  return "tab";
}

}  // namespace platform
