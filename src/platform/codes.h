// The game's names for keys and window messages, with their Windows values: what the game reads
// and posts, and what the platform's rooms map devices, scripts and pictures onto.
#pragma once

namespace platform {

// Virtual-key codes of the keys the game reads, with their Windows values.
enum VirtualKey : int {
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_NUMPAD0 = 0x60,
  VK_NUMPAD1 = 0x61,
  VK_NUMPAD2 = 0x62,
  VK_NUMPAD3 = 0x63,
  VK_NUMPAD4 = 0x64,
  VK_F1 = 0x70,
  VK_F2 = 0x71,
  VK_F3 = 0x72,
  VK_F4 = 0x73,
  VK_F5 = 0x74,
  VK_F6 = 0x75,
  VK_F7 = 0x76,
  VK_F8 = 0x77,
  VK_F9 = 0x78,
  VK_F10 = 0x79,
  VK_F12 = 0x7B,
  VK_M = 0x4D,  // the music switch, taken by the platform: the game never reads it
  VK_N = 0x4E,  // "new game" at the question over the title
};

// Window messages the game posts and takes.
enum Message : int { WM_NONE = 0, WM_DESTROY = 0x0002, WM_QUIT = 0x0012 };

}  // namespace platform
