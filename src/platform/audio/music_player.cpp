#include "platform/audio/music_player.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/audio/music_stream.h"

namespace platform {

// An SDL audio device whose thread decodes the next stretch of the recording into each buffer.
struct MusicPlayer::Device {
  SDL_AudioDeviceID id = 0;
  MusicStream stream;
  std::string path;     // the file the stream was opened from
  bool failed = false;  // the file or the device failed once: stay silent, say it once

  // Runs on SDL's audio thread, which alone touches the stream while the device is open.
  static void Fill(void* self, Uint8* out, int length) {
    auto* device = static_cast<Device*>(self);
    const size_t frame_bytes = sizeof(int16_t) * static_cast<size_t>(device->stream.Channels());
    const size_t frames = static_cast<size_t>(length) / frame_bytes;
    const size_t got = device->stream.Read(reinterpret_cast<int16_t*>(out), frames);
    std::memset(out + got * frame_bytes, 0, static_cast<size_t>(length) - got * frame_bytes);
  }
};

MusicPlayer::MusicPlayer() : device_(std::make_unique<Device>()) {}

MusicPlayer::~MusicPlayer() {
  Stop();
}

bool MusicPlayer::Play(const std::string& path) {
  Device& device = *device_;
  if (device.id != 0) return true;
  if (device.failed || path.empty()) return false;
  if (!device.stream.IsOpen() || device.path != path) {
    std::string why;
    if (!device.stream.OpenFile(path, why)) {
      std::fprintf(stderr, "corvellan: the music %s cannot be played: %s; playing without it\n",
                   path.c_str(), why.c_str());
      device.failed = true;
      return false;
    }
    device.path = path;
  }
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "corvellan: no audio (%s); playing without music\n", SDL_GetError());
    device.failed = true;
    return false;
  }
  SDL_AudioSpec spec{};
  spec.freq = device.stream.Rate();
  spec.format = AUDIO_S16SYS;
  spec.channels = static_cast<Uint8>(device.stream.Channels());
  spec.callback = &Device::Fill;
  spec.userdata = &device;
  spec.samples = 4096;  // about a tenth of a second: few wake-ups, and decoded well in time
  device.id = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
  if (device.id == 0) {
    std::fprintf(stderr, "corvellan: no audio device (%s); playing without music\n",
                 SDL_GetError());
    device.failed = true;
    return false;
  }
  SDL_PauseAudioDevice(device.id, 0);
  return true;
}

void MusicPlayer::Stop() {
  if (device_->id != 0) {
    SDL_CloseAudioDevice(device_->id);  // waits for the audio thread: the stream is ours again
    device_->id = 0;
  }
}

bool MusicPlayer::Playing() const {
  return device_->id != 0;
}

}  // namespace platform
