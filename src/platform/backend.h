// What each backend provides behind the free functions of platform.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/codes.h"

namespace platform {

struct HeadlessBackend;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual int16_t KeyState(int vk) = 0;
  virtual uint32_t Ticks() = 0;
  virtual int64_t Seconds() = 0;
  // The same calendar seconds, read as no part of the game's turn (nothing is driven from it).
  virtual int64_t SecondsWithoutTouch() = 0;
  virtual void Idle(uint32_t ms) = 0;
  virtual bool CreateWindow(const char* title) = 0;
  virtual void Post(Message message) = 0;
  virtual Message Peek() = 0;
  virtual void ShowCursor(bool show) = 0;
  virtual void PlayMusic(const std::string& file) = 0;
  virtual void StopMusic() = 0;
  virtual bool MusicPlaying() = 0;
  virtual void ToggleMusicSwitch() = 0;
  virtual bool MusicSwitchedOn() = 0;
  virtual void ShowNotice(const std::string& text) = 0;
  virtual std::string NoticeShown() = 0;
  virtual bool KeepsGames() = 0;
  virtual int64_t SecondsAwaySince(int64_t saved_at) = 0;
  virtual void FatalError(const std::string& title, const std::string& message) = 0;
};

Backend* MakeSdlBackend();
// The headless backend, and in `state` the record through which tests and tools drive it.
Backend* MakeHeadlessBackend(HeadlessBackend** state);

}  // namespace platform
