// Reads the format and sample data of a RIFF/WAVE image held in memory, without copying the
// samples: the music linked into the game plays straight from where it lies.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct WaveImage {
  int channels = 0;
  int rate = 0;
  int bits = 0;  // 8 (unsigned) or 16 (signed little-endian)
  const uint8_t* samples = nullptr;
  uint32_t length = 0;  // bytes, whole frames only
};

// Accepts uncompressed PCM of 8 or 16 bits with 1 or 2 channels. A data chunk cut short by the
// end of the image keeps the whole frames that are there. Returns false for anything else.
bool ReadWaveImage(const uint8_t* data, size_t size, WaveImage& wave);

}  // namespace platform
