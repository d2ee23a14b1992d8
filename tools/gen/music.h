// The game's music: a laid-back night-city groove made by our own small synthesizer, written as
// a looping 16-bit stereo RIFF/WAVE recording at 44,100 samples per second.
#pragma once

#include <string>

namespace gen {

struct MusicFigures {
  bool written = false;
  double seconds = 0;
  double peak_dbfs = 0;
};

MusicFigures WriteMusic(const std::string& path);

}  // namespace gen
