/*
 * Plays a WAVE image as looping music on an SDL audio device. Play stops any earlier device,
 * starts SDL's audio on first use, reads the image's format, and opens a device whose callback,
 * Fill, copies the samples round and round from the caller's memory. Stop closes the device and
 * drops the samples. samples_, length_ and position_ are read by Fill on SDL's audio thread, and
 * Play sets them before the device opens and is unpaused.
 */
#include "platform/sdl_music.h"

#include <cstdio>
#include <cstring>

#include "platform/wave_image.h"

namespace platform {

void SdlMusic::Play(const uint8_t* wave, size_t size) {
  Stop();
  if (!wave || size == 0) return;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "corvellan: no audio (%s); playing without music\n", SDL_GetError());
    return;
  }
  WaveImage image;
  if (!ReadWaveImage(wave, size, image)) {
    std::fprintf(stderr, "corvellan: the music cannot be read; playing without it\n");
    return;
  }
  SDL_AudioSpec spec{};
  spec.freq = image.rate;
  spec.format = image.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  spec.channels = static_cast<Uint8>(image.channels);
  spec.callback = &SdlMusic::Fill;
  spec.userdata = this;
  // 4096 sample frames per callback.
  spec.samples = 4096;
  samples_ = image.samples;
  length_ = image.length;
  position_ = 0;
  // With no obtained spec and no changes allowed, SDL converts to the hardware itself, so Fill can
  // copy the image's own format unchanged.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "corvellan: no audio device (%s); playing without music\n",
                 SDL_GetError());
    samples_ = nullptr;
    length_ = 0;
    return;
  }
  // A device opens paused; unpausing starts the calls to Fill.
  SDL_PauseAudioDevice(device_, 0);
}

void SdlMusic::Stop() {
  if (device_ != 0) {
    // The device is closed before the samples are dropped, so Fill stops first.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  samples_ = nullptr;
  length_ = 0;
}

// Runs on SDL's audio thread: copies the recording round and round.
void SdlMusic::Fill(void* self, Uint8* stream, int length) {
  auto* music = static_cast<SdlMusic*>(self);
  Uint32 wanted = static_cast<Uint32>(length);
  while (wanted > 0) {
    // No samples: the rest of the buffer is silence.
    if (music->length_ == 0) {
      std::memset(stream, 0, wanted);
      return;
    }
    // With length_ 10000, position_ 9000 and 4096 bytes wanted: 1000 bytes are copied, position_
    // wraps to 0, then 3096 more are copied.
    const Uint32 left = music->length_ - music->position_;
    const Uint32 chunk = left < wanted ? left : wanted;
    std::memcpy(stream, music->samples_ + music->position_, chunk);
    stream += chunk;
    wanted -= chunk;
    music->position_ += chunk;
    if (music->position_ >= music->length_) music->position_ = 0;
  }
}

}  // namespace platform
