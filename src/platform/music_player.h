// The looping background music. Each platform plays it its own way: on the desktop an SDL audio
// device plays the WAVE image where it lies (music_player.cpp); in the browser the page plays a
// compressed copy of the same recording that it fetches after the title (music_player_web.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

class MusicPlayer {
 public:
  MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;
  ~MusicPlayer();

  // Plays the WAVE image in a loop; the image must outlive the playing. Without an audio device
  // or with an image it cannot read, the game runs silently, with one line on stderr.
  void Play(const uint8_t* wave, size_t size);
  void Stop();
  bool Playing() const;

 private:
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace platform
