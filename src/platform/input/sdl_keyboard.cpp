/*
 * Translates SDL scancodes into the game's key codes through one table, and keeps keys pressed as
 * part of a window shortcut away from the game. NoteKeyboardEvent updates the shared shortcut
 * state from each key event. GameKeyOf, for events, and KeyboardHolds, for SDL's polled state,
 * both skip a taken key. Each key event must therefore reach NoteKeyboardEvent before either
 * function is asked about that key.
 */
#include "platform/input/sdl_keyboard.h"

#include <SDL.h>

#include "platform/codes.h"
#include "platform/input/shortcut_keys.h"

namespace platform {
namespace {

// The SDL keys that stand for one game key. Digit keys stand in for a missing keypad.
struct KeyBinding {
  int vk;
  SDL_Scancode codes[2];
};

// Each entry gives up to two scancodes, with SDL_SCANCODE_UNKNOWN filling an unused place. A game
// key without an entry is never produced or held. The top-row digits 0 to 4 count as keypad 0 to
// 4.
constexpr KeyBinding kKeyBindings[] = {
    {VK_RETURN, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}},
    {VK_ESCAPE, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN}},
    {VK_SPACE, {SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN}},
    {VK_LEFT, {SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN}},
    {VK_UP, {SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN}},
    {VK_RIGHT, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN}},
    {VK_DOWN, {SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN}},
    {VK_NUMPAD0, {SDL_SCANCODE_KP_0, SDL_SCANCODE_0}},
    {VK_NUMPAD1, {SDL_SCANCODE_KP_1, SDL_SCANCODE_1}},
    {VK_NUMPAD2, {SDL_SCANCODE_KP_2, SDL_SCANCODE_2}},
    {VK_NUMPAD3, {SDL_SCANCODE_KP_3, SDL_SCANCODE_3}},
    {VK_NUMPAD4, {SDL_SCANCODE_KP_4, SDL_SCANCODE_4}},
    {VK_F1, {SDL_SCANCODE_F1, SDL_SCANCODE_UNKNOWN}},
    {VK_F2, {SDL_SCANCODE_F2, SDL_SCANCODE_UNKNOWN}},
    {VK_F3, {SDL_SCANCODE_F3, SDL_SCANCODE_UNKNOWN}},
    {VK_F4, {SDL_SCANCODE_F4, SDL_SCANCODE_UNKNOWN}},
    {VK_F5, {SDL_SCANCODE_F5, SDL_SCANCODE_UNKNOWN}},
    {VK_F6, {SDL_SCANCODE_F6, SDL_SCANCODE_UNKNOWN}},
    {VK_F7, {SDL_SCANCODE_F7, SDL_SCANCODE_UNKNOWN}},
    {VK_F8, {SDL_SCANCODE_F8, SDL_SCANCODE_UNKNOWN}},
    {VK_F9, {SDL_SCANCODE_F9, SDL_SCANCODE_UNKNOWN}},
    {VK_F10, {SDL_SCANCODE_F10, SDL_SCANCODE_UNKNOWN}},
    {VK_N, {SDL_SCANCODE_N, SDL_SCANCODE_UNKNOWN}},
};

// Shared by the three functions below.
ShortcutKeys shortcut_keys;

// A key listed here never becomes taken itself, so pressing Alt while Ctrl is held leaves Alt
// free. Shift counts as a modifier key here but does not make another key taken.
bool IsModifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_MODE:
      return true;
    default:
      return false;
  }
}

}  // namespace

void NoteKeyboardEvent(const SDL_KeyboardEvent& key) {
  const int code = static_cast<int>(key.keysym.scancode);
  if (key.type == SDL_KEYUP) {
    shortcut_keys.Up(code);
  } else if (key.type == SDL_KEYDOWN && !key.repeat) {
    // Only the first press decides, not a repeat. A key pressed with Ctrl, Alt or the system key
    // held stays taken until its own key-up, even if the modifier is let go first.
    shortcut_keys.Down(code, (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0,
                       IsModifier(key.keysym.sym));
  }
}

int GameKeyOf(SDL_Scancode code) {
  if (shortcut_keys.Taken(static_cast<int>(code))) return 0;
  for (const KeyBinding& binding : kKeyBindings) {
    for (SDL_Scancode bound : binding.codes) {
      // Both scancodes of an entry are checked, so Enter and keypad Enter both give VK_RETURN.
      if (bound != SDL_SCANCODE_UNKNOWN && bound == code) return binding.vk;
    }
  }
  return 0;
}

bool KeyboardHolds(int vk) {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.vk != vk) continue;
    for (SDL_Scancode code : binding.codes) {
      // Pressing Alt+Enter and then releasing Alt leaves Enter down in SDL's state but still not
      // held for the game.
      if (code != SDL_SCANCODE_UNKNOWN && keys[code] && !shortcut_keys.Taken(code)) return true;
    }
  }
  return false;
}

}  // namespace platform
