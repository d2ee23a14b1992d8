// Reading the music's WAVE image in place: the chunks it needs, in any order, and refusals.
#include "platform/wave_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes v little-endian, low byte first: 40 becomes 0x28 0 0 0, the way RIFF sizes are stored.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// Writes a chunk's four-letter id, then declared as its size, which may differ from the body to
// make a lying header, then the body and a pad byte when the body is odd, as RIFF requires.
void Chunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body,
           uint32_t declared) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
  Put32(out, declared);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) out.push_back(0);
}
// Builds a 16-byte format body; for 2 channels, 44100 Hz and 16 bits, the byte rate is 176400 and
// each frame is 4 bytes.
std::vector<uint8_t> Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> body;
  Put16(body, format);
  Put16(body, channels);
  Put32(body, rate);
  Put32(body, rate * channels * bits / 8);
  Put16(body, static_cast<uint16_t>(channels * bits / 8));
  Put16(body, bits);
  return body;
}

// One image, together with whether ReadWaveImage should accept it and how many sample bytes it
// should report.
struct Case {
  std::string name;
  std::vector<uint8_t> image;
  bool readable;
  uint32_t length;  // bytes of samples kept
};

// The RIFF size counts the WAVE tag as well as the chunks, hence the extra 4.
std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  Put32(out, static_cast<uint32_t>(chunks.size() + 4));
  out.insert(out.end(), {'W', 'A', 'V', 'E'});
  out.insert(out.end(), chunks.begin(), chunks.end());
  return out;
}

std::vector<uint8_t> Chunks(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
// A negative declared means the chunk declares its body's true size.
std::vector<uint8_t> One(const char* id, const std::vector<uint8_t>& body, int64_t declared = -1) {
  std::vector<uint8_t> out;
  Chunk(out, id, body,
        declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared));
  return out;
}

TEST(WaveImage, ReadsWhatItCanPlayAndRefusesTheRest) {
  const std::vector<uint8_t> stereo16 = Format(1, 2, 44100, 16);
  const std::vector<uint8_t> eight_frames(32, 0x11);
  const std::vector<uint8_t> odd_note(3, 'x');
  // The data chunk claims 40 bytes but holds 32; cutting 2 more leaves 30 bytes of samples, and at
  // 4 bytes per stereo 16-bit frame that is 7 whole frames, 28 bytes.
  std::vector<uint8_t> cut = Riff(Chunks({One("fmt ", stereo16), One("data", eight_frames, 40)}));
  cut.resize(cut.size() - 2);  // ends inside a frame: that frame is dropped
  // The mono 8-bit data is 3 bytes, so its chunk gets a pad byte, yet only the 3 declared bytes
  // count as samples; the 14-byte format body is 2 bytes short of the 16 its fields take.
  const Case cases[] = {
      {"plain", Riff(Chunks({One("fmt ", stereo16), One("data", eight_frames)})), true, 32},
      {"data before format, odd chunk between",
       Riff(Chunks({One("data", eight_frames), One("note", odd_note), One("fmt ", stereo16)})),
       true, 32},
      {"mono 8-bit", Riff(Chunks({One("fmt ", Format(1, 1, 22050, 8)), One("data", odd_note)})),
       true, 3},
      {"data cut short", cut, true, 28},
      {"no format", Riff(One("data", eight_frames)), false, 0},
      {"no data", Riff(One("fmt ", stereo16)), false, 0},
      {"empty data", Riff(Chunks({One("fmt ", stereo16), One("data", {})})), false, 0},
      {"floating point",
       Riff(Chunks({One("fmt ", Format(3, 2, 44100, 32)), One("data", eight_frames)})), false, 0},
      {"24 bits", Riff(Chunks({One("fmt ", Format(1, 2, 44100, 24)), One("data", eight_frames)})),
       false, 0},
      {"six channels",
       Riff(Chunks({One("fmt ", Format(1, 6, 44100, 16)), One("data", eight_frames)})), false, 0},
      {"rate zero", Riff(Chunks({One("fmt ", Format(1, 2, 0, 16)), One("data", eight_frames)})),
       false, 0},
      {"format chunk too short",
       Riff(Chunks({One("fmt ", std::vector<uint8_t>(stereo16.begin(), stereo16.begin() + 14)),
                    One("data", eight_frames)})),
       false, 0},
      {"not RIFF", std::vector<uint8_t>(64, 'R'), false, 0},
      {"header only", std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'}, false,
       0},
  };
  for (const Case& c : cases) {
    platform::WaveImage wave;
    EXPECT_EQ(platform::ReadWaveImage(c.image.data(), c.image.size(), wave), c.readable) << c.name;
    // A refused image must also leave length 0 and samples null, so no stale pointer survives the
    // failure.
    EXPECT_EQ(wave.length, c.length) << c.name;
    if (c.readable) {
      // The samples point into the image itself: nothing is copied.
      EXPECT_GE(wave.samples, c.image.data()) << c.name;
      EXPECT_LE(wave.samples + wave.length, c.image.data() + c.image.size()) << c.name;
    } else {
      EXPECT_EQ(wave.samples, nullptr) << c.name;
    }
  }
  platform::WaveImage wave;
  // A null image of size 0 is refused too.
  EXPECT_FALSE(platform::ReadWaveImage(nullptr, 0, wave));
}

}  // namespace
