// The recording as compressed Ogg Vorbis, decoded a little at a time as it plays and looped
// without a gap: the end of one pass and the start of the next meet inside one buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct stb_vorbis;

namespace platform {

class MusicStream {
 public:
  MusicStream() = default;
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;
  ~MusicStream() { Close(); }

  // Takes a whole Ogg Vorbis file. Returns false, with the reason in `why`, when it is not one
  // complete, readable stream of one or two channels.
  bool Open(std::vector<uint8_t> bytes, std::string& why);
  // Reads the file at `path` and opens it.
  bool OpenFile(const std::string& path, std::string& why);
  void Close();
  bool IsOpen() const { return decoder_ != nullptr; }

  int Rate() const { return rate_; }
  int Channels() const { return channels_; }
  // Fills `frames` frames of interleaved 16-bit samples, starting over at the end. Returns the
  // frames written: fewer only when the stream cannot be decoded any further, after which it
  // stays silent.
  size_t Read(int16_t* out, size_t frames);
  // Where the next frame comes from, counted from the start of the recording.
  uint64_t Position() const { return position_; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<char> arena_;  // all of the decoder's memory
  stb_vorbis* decoder_ = nullptr;
  int rate_ = 0;
  int channels_ = 0;
  uint64_t position_ = 0;
  bool broken_ = false;
};

}  // namespace platform
