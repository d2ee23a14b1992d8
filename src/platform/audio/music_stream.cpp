/*
 * Turns a whole Ogg Vorbis file into looping 16-bit frames. OpenFile reads the file and passes its
 * bytes to Open, which checks the pages and then opens the decoder in place on bytes_, with arena_
 * as all its memory. Read decodes into the caller's buffer and seeks back to the start at each
 * end. Close must run before either block changes.
 */
#include "platform/audio/music_stream.h"

#include <cstdio>
#include <utility>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

#include "platform/audio/ogg_pages.h"
#include "platform/files/plain_file.h"

namespace platform {

bool MusicStream::Open(std::vector<uint8_t> bytes, std::string& why) {
  // Closing first lets a reopened stream start from nothing.
  Close();
  if (!CheckOggPages(bytes.data(), bytes.size(), why)) return false;
  bytes_ = std::move(bytes);
  // The decoder takes all its memory from one block of ours: what a damaged file leaves behind
  // on the decoder's error paths goes with the block. Made bigger while the file needs more.
  int error = 0;
  // Tries 256 KiB, 1 MiB, 4 MiB and 16 MiB in turn, and only an out-of-memory error goes on to the
  // next size.
  for (size_t size = 256 * 1024; size <= 16 * 1024 * 1024 && !decoder_; size *= 4) {
    arena_.assign(size, 0);
    const stb_vorbis_alloc alloc{arena_.data(), static_cast<int>(arena_.size())};
    decoder_ =
        stb_vorbis_open_memory(bytes_.data(), static_cast<int>(bytes_.size()), &error, &alloc);
    if (error != VORBIS_outofmem) break;
  }
  if (!decoder_) {
    Close();
    why = "it is not Ogg Vorbis that can be decoded (error " + std::to_string(error) + ")";
    return false;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(decoder_);
  // Read interleaves channels_ samples per frame, so only one or two channels at an ordinary rate
  // pass.
  if (info.channels < 1 || info.channels > 2 || info.sample_rate < 8000 ||
      info.sample_rate > 192000) {
    why = "it has " + std::to_string(info.channels) + " channels at " +
          std::to_string(info.sample_rate) + " Hz";
    Close();
    return false;
  }
  rate_ = static_cast<int>(info.sample_rate);
  channels_ = info.channels;
  return true;
}

bool MusicStream::OpenFile(const std::string& path, std::string& why) {
  Close();
  std::FILE* file = OpenPlainFile(path.c_str());
  if (!file) {
    why = "it is missing or cannot be read";
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got = 0;
  constexpr size_t kMostBytes = 64u << 20;  // far beyond any recording of the game's
  // The size is checked before each append, so reading stops after the first chunk that takes it
  // past the limit.
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && bytes.size() <= kMostBytes) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || bytes.size() > kMostBytes) {
    why = failed ? "it cannot be read" : "it is far too large";
    return false;
  }
  return Open(std::move(bytes), why);
}

void MusicStream::Close() {
  if (decoder_) stb_vorbis_close(decoder_);
  decoder_ = nullptr;
  bytes_.clear();
  arena_.clear();
  arena_.shrink_to_fit();
  rate_ = channels_ = 0;
  position_ = 0;
  broken_ = false;
}

size_t MusicStream::Read(int16_t* out, size_t frames) {
  size_t done = 0;
  bool restarted = false;  // a pass that yields nothing right after a restart will never do
  while (decoder_ && !broken_ && done < frames) {
    // room counts samples, not frames: 100 frames of stereo leave room for 200.
    const int room = static_cast<int>((frames - done) * channels_);
    const int got =
        stb_vorbis_get_samples_short_interleaved(decoder_, channels_, out + done * channels_, room);
    if (got > 0) {
      done += static_cast<size_t>(got);
      position_ += static_cast<uint64_t>(got);
      restarted = false;
      continue;
    }
    // Example: 1024 frames are asked with 600 left in the pass. The 600 come, a further call gives
    // 0, the decoder seeks to the start and the loop fills the other 424, with position_ ending at
    // 424.
    if (restarted || !stb_vorbis_seek_start(decoder_)) {
      broken_ = true;
      break;
    }
    restarted = true;
    position_ = 0;
  }
  return done;
}

}  // namespace platform
