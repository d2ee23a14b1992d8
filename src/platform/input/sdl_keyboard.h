// The game's keys on the keyboard, as SDL reports its state.
#pragma once

namespace platform {

// Whether the keyboard holds the game's key `vk` down now. Digit keys stand in for a missing
// keypad; Enter with Alt held is the window's own (full screen or not), never the game's.
bool KeyboardHolds(int vk);

}  // namespace platform
