// The pictures the page downloads after the game has started (corvellan-page.js) come into the
// virtual file system one by one, each whole, between two of the game's turns; the page keeps the
// list of those still on their way and shows the progress bar.
#include <emscripten.h>

#include "platform/files/data_files.h"

namespace platform {
namespace {

// How often a wait looks again: a picture arrives in whole pieces between the game's turns.
constexpr int kLookEveryMs = 30;

// clang-format off
EM_JS(int, corvellan_data_file_coming, (const char* name), {
  const later = Module['corvellanLaterFiles'];
  return later && later.coming(UTF8ToString(name)) ? 1 : 0;
});

// The progress bar over the last picture while the game waits for `name`; none for null.
EM_JS(void, corvellan_show_data_file_wait, (const char* name), {
  const later = Module['corvellanLaterFiles'];
  if (later) later.showWait(name ? UTF8ToString(name) : null);
});
// clang-format on

}  // namespace

bool DataFileComing(const char* name) {
  return name && corvellan_data_file_coming(name) != 0;
}

void WaitForDataFile(const char* name) {
  if (!DataFileComing(name)) return;
  corvellan_show_data_file_wait(name);
  while (DataFileComing(name)) emscripten_sleep(kLookEveryMs);
  corvellan_show_data_file_wait(nullptr);
}

}  // namespace platform
