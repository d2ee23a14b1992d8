// The looping background music through an SDL audio device.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace platform {

class SdlMusic {
 public:
  SdlMusic() = default;
  SdlMusic(const SdlMusic&) = delete;
  SdlMusic& operator=(const SdlMusic&) = delete;
  ~SdlMusic() { Stop(); }

  // Plays the WAVE image where it lies, so it must outlive the playing. Without an audio device
  // or with an image it cannot read, the game runs silently, with one line on stderr.
  void Play(const uint8_t* wave, size_t size);
  void Stop();
  bool Playing() const { return device_ != 0; }

 private:
  static void Fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  const uint8_t* samples_ = nullptr;  // the caller's image, played where it lies
  Uint32 length_ = 0;
  Uint32 position_ = 0;
};

}  // namespace platform
