// The music file, opened and played as the game plays it. Most changes to an Ogg file break a
// page checksum, and the whole-file check refuses the file before the decoder sees it; so each
// input is tried twice: as it is, and with its pages' checksums made right, which lets the
// changes reach the Vorbis decoder itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/music_stream.h"

namespace {

uint32_t Crc(const uint8_t* data, size_t size) {
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= uint32_t(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// Rewrites the checksum of every page that lies whole inside the data.
void FixChecksums(std::vector<uint8_t>& bytes) {
  size_t at = 0;
  while (at + 27 <= bytes.size() && bytes[at] == 'O' && bytes[at + 1] == 'g' &&
         bytes[at + 2] == 'g' && bytes[at + 3] == 'S') {
    const size_t segments = bytes[at + 26];
    if (at + 27 + segments > bytes.size()) return;
    size_t size = 27 + segments;
    for (size_t s = 0; s < segments; ++s) size += bytes[at + 27 + s];
    if (at + size > bytes.size()) return;
    for (int i = 22; i < 26; ++i) bytes[at + i] = 0;
    const uint32_t crc = Crc(&bytes[at], size);
    for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = uint8_t(crc >> (8 * i));
    at += size;
  }
}

void Play(std::vector<uint8_t> bytes) {
  platform::MusicStream stream;
  std::string why;
  if (!stream.Open(std::move(bytes), why)) return;
  // A few of the audio device's buffers: enough to cross the loop of a short stream.
  std::vector<int16_t> buffer(4096 * 2);
  for (int pass = 0; pass < 8; ++pass) {
    if (stream.Read(buffer.data(), 4096) < 4096) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  Play(bytes);
  FixChecksums(bytes);
  Play(std::move(bytes));
  return 0;
}
