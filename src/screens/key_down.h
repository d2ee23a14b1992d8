#pragma once
#include "platform/platform.h"

// A key counts as down while the high bit of its state is set; there is no edge detection.
inline bool KeyDown(int vk) {
  return (platform::GetAsyncKeyState(vk) & 0x8000) != 0;
}
