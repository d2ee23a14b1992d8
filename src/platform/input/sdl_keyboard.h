// The game's keys on the keyboard, as SDL reports its state.
#pragma once

#include <SDL.h>

namespace platform {

// Whether the keyboard holds the game's key `vk` down now. Digit keys stand in for a missing
// keypad; Enter with Alt held is the window's own (full screen or not), never the game's.
bool KeyboardHolds(int vk);
// The game's key a key of the keyboard stands for, or 0; Enter with Alt held is not the game's.
int GameKeyOf(SDL_Scancode code, Uint16 modifiers);

}  // namespace platform
