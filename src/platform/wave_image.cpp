/*
 * Checks an in-memory RIFF/WAVE image and points a WaveImage at its PCM samples without copying
 * them. ReadWaveImage checks the 12-byte header, then walks the chunks after it. It takes the
 * format from "fmt " and the samples from the first "data" chunk, which may come in either order,
 * and trims the sample bytes to whole frames.
 */
#include "platform/wave_image.h"

#include <cstring>

namespace platform {
namespace {

uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

bool ReadWaveImage(const uint8_t* data, size_t size, WaveImage& wave) {
  wave = WaveImage{};
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool have_format = false;
  const uint8_t* samples = nullptr;
  size_t sample_bytes = 0;
  // Each chunk needs its 8-byte header (id, then a little-endian length) inside the image; room is
  // the number of bytes after that header.
  for (size_t at = 12; at + 8 <= size;) {
    const uint8_t* chunk = data + at;
    const size_t length = U32(chunk + 4);
    const size_t room = size - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || room < 16) return false;
      const uint16_t format = U16(chunk + 8);
      wave.channels = U16(chunk + 10);
      wave.rate = static_cast<int>(U32(chunk + 12));
      wave.bits = U16(chunk + 22);
      if (format != 1 || wave.channels < 1 || wave.channels > 2 || wave.rate <= 0 ||
          (wave.bits != 8 && wave.bits != 16)) {
        return false;
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && !samples) {
      samples = chunk + 8;
      sample_bytes = length < room ? length : room;
    }
    // A chunk that reaches or passes the end of the image ends the walk, so the step below never
    // carries at past size.
    if (length >= room) break;
    at += 8 + length + (length & 1);  // chunks start on even offsets
  }
  if (!have_format || !samples) return false;
  // For example, stereo 16-bit gives a frame of 4 bytes, and 1003 clipped bytes keep 1000.
  const size_t frame = static_cast<size_t>(wave.channels) * static_cast<size_t>(wave.bits / 8);
  sample_bytes -= sample_bytes % frame;
  if (sample_bytes == 0 || sample_bytes > UINT32_MAX) return false;
  wave.samples = samples;
  wave.length = static_cast<uint32_t>(sample_bytes);
  return true;
}

}  // namespace platform
