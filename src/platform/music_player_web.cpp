// In the browser the music is the page's: a compressed copy of the recording, fetched after the
// title, decoded by the browser and looped on the page's AudioContext once the player has
// pressed a key (browsers start sound only after a gesture). The WAVE image is not used; the
// web build carries none.
#include <emscripten.h>

#include "platform/music_player.h"

namespace platform {

struct MusicPlayer::Device {
  bool wanted = false;
};

MusicPlayer::MusicPlayer() : device_(std::make_unique<Device>()) {}

MusicPlayer::~MusicPlayer() {
  Stop();
}

void MusicPlayer::Play(const uint8_t*, size_t) {
  device_->wanted = true;
  MAIN_THREAD_EM_ASM({
    if (Module['corvellanMusic']) Module['corvellanMusic']['play']();
  });
}

void MusicPlayer::Stop() {
  if (!device_->wanted) return;
  device_->wanted = false;
  MAIN_THREAD_EM_ASM({
    if (Module['corvellanMusic']) Module['corvellanMusic']['stop']();
  });
}

bool MusicPlayer::Playing() const {
  return device_->wanted;
}

}  // namespace platform
