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
// The game's key a key of the keyboard stands for, or 0; a key taken by a window shortcut is not
// the game's (call after NoteKeyboardEvent).
int GameKeyOf(SDL_Scancode code);

}  // namespace platform
