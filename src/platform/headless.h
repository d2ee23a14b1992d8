// The headless backend: no window, no audio. Its millisecond clock is virtual and moves only as
// the game reads clocks, polls keys or idles, so minutes of play cost milliseconds and every run
// of the same input gives the same result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct HeadlessBackend {
  // Virtual time since the backend started, in milliseconds.
  uint64_t now_ms = 0;
  // GetTickCount() = tick_base + now_ms (wrapping); Time64() = calendar_base + now_ms / 1000.
  uint32_t tick_base = 0;
  int64_t calendar_base = 1'800'000'000;

  bool keys_down[256] = {};
  // The key of the poll being answered, 0 when the touch is a clock read or idle wait.
  int polling_key = 0;

  // Called at every clock read, key poll and idle wait, before it is answered, with now_ms
  // already advanced. Tests and the replay tool drive the keyboard and take captures from here.
  std::function<void(HeadlessBackend&)> on_touch;

  // Messages posted by the game (WM_DESTROY, WM_QUIT), oldest first.
  std::vector<Message> queue;
  bool music_playing = false;
  bool cursor_shown = true;
  int music_starts = 0;
  // The player's music switch, flipped by M as it goes down (never saved), and the notice the
  // window would show for it.
  bool music_on = true;
  std::string notice;
  void ToggleMusicSwitch();
  // Whether this run keeps the game (the replay tool with CORVELLAN_SAVE_DIR), and the seconds
  // its start counts as time away since the game was kept: the clock here is virtual.
  bool keep_games = false;
  int64_t away_seconds = 0;

  void Press(int vk) { keys_down[vk & 0xFF] = true; }
  void Release(int vk) { keys_down[vk & 0xFF] = false; }
  void ReleaseAll();
  // From the next touch on, every clock read, poll and idle throws CloseRequested.
  void RequestClose() { close_requested = true; }
  bool close_requested = false;

  // The visible surface as 0xAARRGGBB pixels through its palette (empty before a display exists).
  std::vector<uint32_t> CaptureRgba(int32_t* width, int32_t* height) const;
  // The visible surface's 8-bit pixels and 256 x 4 palette bytes.
  bool CaptureIndexed(std::vector<uint8_t>& pixels, std::vector<uint8_t>& palette_rgbx,
                      int32_t* width, int32_t* height) const;
  bool CapturePng(const std::string& path) const;
  // The picture as the player sees it (view_overlay.h): the visible surface with the town's
  // surroundings, and what the window lays over it for the game's notes and the player's hands.
  std::vector<uint32_t> CaptureViewRgba(int32_t* width, int32_t* height) const;
  bool CaptureViewPng(const std::string& path) const;

  // Internal: counts a poll of `vk`; a second poll of the same key since the clock last moved
  // starts a new pass of a key loop, which costs one virtual millisecond.
  void NotePoll(int vk);
  void Advance(uint64_t ms);
  void Touch();
  uint64_t polled_since_advance[4] = {};
  uint32_t reads_since_advance = 0;
  bool m_was_down = false;
};

}  // namespace platform
