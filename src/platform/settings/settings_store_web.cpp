// In the browser the settings live in the page's localStorage, under one key.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/settings/settings_store.h"

namespace {

// clang-format off
// Copies the stored text into `buffer` and returns its length in bytes; -1 when there is none
// yet, -2 when the page may not use storage (a private window, a blocked site). A buffer too
// small takes nothing; the length says how much is wanted.
EM_JS(int, corvellan_read_settings, (char* buffer, int size), {
  try {
    const text = window.localStorage.getItem('corvellan.settings');
    if (text === null) return -1;
    const length = lengthBytesUTF8(text);
    if (length < size) stringToUTF8(text, buffer, size);
    return length;
  } catch (error) {
    return -2;
  }
});

EM_JS(int, corvellan_write_settings, (const char* text), {
  try {
    window.localStorage.setItem('corvellan.settings', UTF8ToString(text));
    return 1;
  } catch (error) {
    return 0;
  }
});
// clang-format on

}  // namespace

namespace platform {

// A first visit has no settings yet, which is no fault: the page's console stays quiet then.
MachineSettings LoadSettings() {
  MachineSettings settings;
  std::string text(4096, '\0');
  const int length = corvellan_read_settings(text.data(), static_cast<int>(text.size()));
  if (length == -1) return settings;
  std::string why = length == -2 ? "the page may not use storage" : "they are far too long";
  // Whether the text fitted is known only before the buffer is cut down to it.
  const bool fitted = length >= 0 && length < static_cast<int>(text.size());
  if (fitted) text.resize(static_cast<size_t>(length));
  if (!fitted || !ParseSettings(text, settings, why)) {
    settings = MachineSettings();
    std::fprintf(stderr, "corvellan: settings in the page's storage: %s; using the defaults\n",
                 why.c_str());
  }
  return settings;
}

bool SaveSettings(const MachineSettings& settings) {
  if (corvellan_write_settings(FormatSettings(settings).c_str())) return true;
  std::fprintf(stderr, "corvellan: the page may not store settings; they are not saved\n");
  return false;
}

}  // namespace platform
