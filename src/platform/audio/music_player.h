// The looping background music. Each platform plays it its own way: on the desktop an SDL audio
// device decodes the Ogg Vorbis file as it plays (music_player.cpp); in the browser the page
// plays the same file with the browser's own decoder (music_player_web.cpp).
#pragma once

#include <memory>
#include <string>

namespace platform {

class MusicPlayer {
 public:
  MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;
  ~MusicPlayer();

  // Plays the file at `path` in a loop, from where it last stopped. The file is read at the
  // first start only. Without an audio device, or with a file missing or damaged, the game runs
  // silently, with one line on stderr (once). Returns whether the music plays.
  bool Play(const std::string& path);
  // Stops the sound and closes the audio device, keeping the place in the recording.
  void Stop();
  bool Playing() const;

 private:
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace platform
