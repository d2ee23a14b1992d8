/*
 * Plays a WAVE image in a loop on the desktop through an SDL audio device that reads the caller's
 * samples where they lie. Play closes any earlier device, starts SDL's audio if needed, reads the
 * image's format with ReadWaveImage and opens a device whose callback, Fill, copies from the
 * shared Device record round and round. Stop closes the device and empties that record, and
 * Playing reports whether a device is open. After the null and empty check, each failure prints
 * one line on stderr and leaves the game silent.
 */
#include "platform/music_player.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/wave_image.h"

namespace platform {

// An SDL audio device that copies the recording round and round from where it lies.
struct MusicPlayer::Device {
  SDL_AudioDeviceID id = 0;
  const uint8_t* samples = nullptr;  // the caller's image
  Uint32 length = 0;
  Uint32 position = 0;

  // Runs on SDL's audio thread.
  static void Fill(void* self, Uint8* stream, int length) {
    auto* device = static_cast<Device*>(self);
    Uint32 wanted = static_cast<Uint32>(length);
    while (wanted > 0) {
      // With no recording the rest of the buffer is silence; without this return, a zero length
      // would give a zero chunk and the loop would never end.
      if (device->length == 0) {
        std::memset(stream, 0, wanted);
        return;
      }
      const Uint32 left = device->length - device->position;
      // Copy up to the recording's end, then wrap: with a length of 10000 bytes, position 9000 and
      // 4096 wanted, 1000 bytes come from the end and 3096 from the start.
      const Uint32 chunk = left < wanted ? left : wanted;
      std::memcpy(stream, device->samples + device->position, chunk);
      stream += chunk;
      wanted -= chunk;
      device->position += chunk;
      if (device->position >= device->length) device->position = 0;
    }
  }
};

MusicPlayer::MusicPlayer() : device_(std::make_unique<Device>()) {}

MusicPlayer::~MusicPlayer() {
  Stop();
}

void MusicPlayer::Play(const uint8_t* wave, size_t size) {
  // Closes any device already open before its record is overwritten with the new image.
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
  spec.callback = &Device::Fill;
  // The callback gets the Device itself, which keeps one address for the player's life because
  // device_ owns it.
  spec.userdata = device_.get();
  spec.samples = 4096;
  device_->samples = image.samples;
  device_->length = image.length;
  device_->position = 0;
  device_->id = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
  if (device_->id == 0) {
    std::fprintf(stderr, "corvellan: no audio device (%s); playing without music\n",
                 SDL_GetError());
    // A failed open leaves no pointer to the caller's image behind.
    device_->samples = nullptr;
    device_->length = 0;
    return;
  }
  // SDL opens a device paused; unpausing it here starts the callback.
  SDL_PauseAudioDevice(device_->id, 0);
}

void MusicPlayer::Stop() {
  if (device_->id != 0) {
    // The device is closed before its record is emptied.
    SDL_CloseAudioDevice(device_->id);
    device_->id = 0;
  }
  device_->samples = nullptr;
  device_->length = 0;
}

bool MusicPlayer::Playing() const {
  return device_->id != 0;
}

}  // namespace platform
