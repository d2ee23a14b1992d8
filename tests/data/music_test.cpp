// The music: the recording the generator synthesises (format, length, headroom, a seamless
// loop), and the game's Ogg Vorbis file of it, decoded as the game plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/music_player.h"
#include "platform/audio/music_stream.h"
#include "support/test_support.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string OggPath() {
  return DataDir() + "/music.ogg";
}

#ifdef CORVELLAN_MUSIC_WAV
struct Recording {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;  // interleaved left, right
};

// The generator's WAVE file: a canonical 44-byte header, then the samples.
const Recording& Synthesised() {
  static const Recording recording = [] {
    Recording r;
    const std::vector<uint8_t> bytes = ReadBytes(CORVELLAN_MUSIC_WAV);
    if (bytes.size() < 44) return r;
    auto le16 = [&](size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); };
    r.format = le16(20);
    r.channels = le16(22);
    r.rate = uint32_t(le16(24) | le16(26) << 16);
    r.bits = le16(34);
    r.samples.resize((bytes.size() - 44) / 2);
    for (size_t i = 0; i < r.samples.size(); ++i) r.samples[i] = int16_t(le16(44 + 2 * i));
    return r;
  }();
  return recording;
}

int LargestStep(const std::vector<int16_t>& samples, size_t channel) {
  int largest = 0;
  for (size_t i = channel; i + 2 < samples.size(); i += 2)
    largest = std::max(largest, std::abs(samples[i + 2] - samples[i]));
  return largest;
}

TEST(Music, IsSixteenBitStereoAt44100ForAboutTwoAndAHalfMinutes) {
  const Recording& r = Synthesised();
  EXPECT_EQ(r.format, 1);  // PCM
  EXPECT_EQ(r.channels, 2);
  EXPECT_EQ(r.rate, 44100u);
  EXPECT_EQ(r.bits, 16);
  const double seconds = double(r.samples.size() / 2) / 44100.0;
  EXPECT_GE(seconds, 140.0);
  EXPECT_LE(seconds, 150.0);
}

TEST(Music, PeaksAtMostOneDecibelBelowFullScaleAndIsNotSilent) {
  const Recording& r = Synthesised();
  ASSERT_FALSE(r.samples.empty());
  int peak = 0;
  for (int16_t s : r.samples) peak = std::max(peak, std::abs(int(s)));
  EXPECT_LE(peak, int(32768.0 * std::pow(10.0, -1.0 / 20.0)));
  EXPECT_GT(peak, 16000);
}

TEST(Music, LoopsWithoutAJump) {
  const Recording& r = Synthesised();
  ASSERT_GE(r.samples.size(), 4u);
  // The step from the last frame back to the first is no bigger than the steps the music takes
  // from one sample to the next anyway (99.9 % of them).
  for (size_t channel = 0; channel < 2; ++channel) {
    std::vector<int> steps;
    for (size_t i = channel; i + 2 < r.samples.size(); i += 2)
      steps.push_back(std::abs(r.samples[i + 2] - r.samples[i]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const int usual = steps[steps.size() * 999 / 1000];
    const int wrap = std::abs(r.samples[channel] - r.samples[r.samples.size() - 2 + channel]);
    EXPECT_LE(wrap, usual) << "channel " << channel;
  }
}

TEST(Music, ChangesOverTheLoop) {
  // Not one bar over and over: the loudness of its eight-bar stretches differs.
  const Recording& r = Synthesised();
  const size_t stretch = r.samples.size() / 7;
  std::vector<double> loudness;
  for (size_t k = 0; k < 7; ++k) {
    double sum = 0;
    for (size_t i = k * stretch; i < (k + 1) * stretch; ++i)
      sum += double(r.samples[i]) * r.samples[i];
    loudness.push_back(std::sqrt(sum / double(stretch)));
  }
  const auto [low, high] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_GT(*high, *low * 1.2);
}

// The game's file, decoded as the game decodes it, is the recording: the same length to the
// frame, the same samples within the codec's error, and from the last frame of one pass to the
// first of the next no bigger jump than the recording itself makes anywhere.
TEST(Music, CompressedFileDecodesToTheRecordingAndLoopsSeamlessly) {
  const Recording& r = Synthesised();
  const size_t frames = r.samples.size() / 2;
  ASSERT_GT(frames, 0u);
  platform::MusicStream stream;
  std::string why;
  ASSERT_TRUE(stream.OpenFile(OggPath(), why)) << why;
  EXPECT_EQ(stream.Rate(), 44100);
  ASSERT_EQ(stream.Channels(), 2);

  // One pass and a little of the next, read in the audio device's buffer size.
  const size_t extra = 4096;
  std::vector<int16_t> decoded((frames + extra) * 2);
  for (size_t at = 0; at < frames + extra; at += 4096) {
    const size_t want = std::min<size_t>(4096, frames + extra - at);
    ASSERT_EQ(stream.Read(decoded.data() + at * 2, want), want);
  }
  EXPECT_EQ(stream.Position(), extra) << "the second pass starts right after frame " << frames;

  double signal = 0;
  double noise = 0;
  for (size_t i = 0; i < frames * 2; ++i) {
    const double error = double(decoded[i]) - r.samples[i];
    signal += double(r.samples[i]) * r.samples[i];
    noise += error * error;
  }
  const double snr_db = 10.0 * std::log10(signal / std::max(noise, 1.0));
  EXPECT_GE(snr_db, 20.0);  // 23.5 dB at the encoder's quality 3
  RecordProperty("snr_db", std::to_string(snr_db));

  for (size_t channel = 0; channel < 2; ++channel) {
    const int wrap = std::abs(decoded[frames * 2 + channel] - decoded[(frames - 1) * 2 + channel]);
    EXPECT_LE(wrap, LargestStep(r.samples, channel)) << "channel " << channel;
    for (size_t i = 0; i < extra * 2; i += 2) {  // the second pass is the first one again
      ASSERT_EQ(decoded[frames * 2 + i + channel], decoded[i + channel]) << i / 2;
    }
  }
}
#endif

// A file that is missing, cut short, damaged or not music at all is refused whole, at once,
// with a reason, before anything plays.
TEST(Music, DamagedFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = ReadBytes(OggPath());
  ASSERT_GT(good.size(), 10000u);
  const std::string folder = MakeTempDir("music");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() / 2] ^= 0x10;
  std::vector<uint8_t> padded = good;
  padded.insert(padded.end(), {'O', 'g', 'g', 'S'});
  std::vector<uint8_t> garbage(50000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 7919 >> 3);
  std::vector<Case> cases = {
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"headers-only", std::vector<uint8_t>(good.begin(), good.begin() + 4000)},
      {"flipped-byte", flipped},
      {"padded", padded},
      {"garbage", garbage},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "/" + c.name + ".ogg";
    WriteBytes(path, c.bytes);
    platform::MusicStream stream;
    std::string why;
    EXPECT_FALSE(stream.OpenFile(path, why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
    EXPECT_FALSE(stream.IsOpen()) << c.name;
  }
  platform::MusicStream stream;
  std::string why;
  EXPECT_FALSE(stream.OpenFile(folder + "/missing.ogg", why));
  EXPECT_FALSE(stream.OpenFile(folder, why)) << "a folder";
  int16_t buffer[64];
  EXPECT_EQ(stream.Read(buffer, 32), 0u);  // nothing open: silence, no crash
}

// The player with such a file: silence and one line on stderr, and no second line when it is
// asked again (the music switch turned on and off).
TEST(Music, PlayerStaysSilentWithOneLineForABadFile) {
  const std::string folder = MakeTempDir("music-player");
  const std::string path = folder + "/music.ogg";
  WriteBytes(path, {'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c'});
  platform::MusicPlayer player;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(player.Play(path));
  EXPECT_FALSE(player.Play(path));
  EXPECT_FALSE(player.Play(folder + "/missing.ogg"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("music"), std::string::npos) << said;
}

}  // namespace
