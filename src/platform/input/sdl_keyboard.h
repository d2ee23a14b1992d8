// The game's keys on the keyboard, as SDL reports them.
#pragma once

#include <SDL.h>

namespace platform {

// Every key event the window takes, before the game next reads a key: a key that is part of a
// window shortcut (Alt+Enter, Alt+F4, Ctrl+Esc) is the window's, never the game's, until it is
// let go (ShortcutKeys).
void NoteKeyboardEvent(const SDL_KeyboardEvent& key);
// Whether the keyboard holds the game's key `vk` down now. Digit keys stand in for a missing
// keypad.
bool KeyboardHolds(int vk);

}  // namespace platform
