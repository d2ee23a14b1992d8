#pragma once
#include "platform/platform.h"

// A key counts as down while the high bit of its state is set; there is no edge detection.
inline bool KeyDown(int vk) {
  return (platform::GetAsyncKeyState(vk) & 0x8000) != 0;
}

// Set while a picture waits for its key (an intro page, the crown's offer); the key that ends
// the wait clears it.
extern bool waiting_for_key;
