// In the browser the music is the page's: the Ogg Vorbis file, fetched after the title, decoded
// by the browser and looped on the page's AudioContext once the player has pressed a key
// (browsers start sound only after a gesture).
#include <emscripten.h>

#include "platform/audio/music_player.h"

namespace platform {

struct MusicPlayer::Device {
  bool wanted = false;
};

MusicPlayer::MusicPlayer() : device_(std::make_unique<Device>()) {}

MusicPlayer::~MusicPlayer() {
  Stop();
}

bool MusicPlayer::Play(const std::string&) {
  device_->wanted = true;
  MAIN_THREAD_EM_ASM({
    if (Module['corvellanMusic']) Module['corvellanMusic']['play']();
  });
  return true;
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
