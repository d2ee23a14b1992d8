// The recording built into the game: its format, length, headroom and a seamless loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "built_in_music.h"
#include "platform/wave_image.h"

namespace {

struct Recording {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;  // interleaved left, right
};

// Reads the built-in WAVE image the way the game's player does.
Recording ReadBuiltIn() {
  Recording r;
  platform::WaveImage wave;
  const size_t size = size_t(corvellan_music_wav_end - corvellan_music_wav);
  if (!platform::ReadWaveImage(corvellan_music_wav, size, wave)) return r;
  r.format = 1;  // the reader takes uncompressed PCM only
  r.channels = uint16_t(wave.channels);
  r.rate = uint32_t(wave.rate);
  r.bits = uint16_t(wave.bits);
  r.samples.resize(wave.length / 2);
  for (size_t i = 0; i < r.samples.size(); ++i) {
    r.samples[i] = int16_t(wave.samples[2 * i] | wave.samples[2 * i + 1] << 8);
  }
  return r;
}

TEST(Music, IsSixteenBitStereoAt44100ForAboutTwoAndAHalfMinutes) {
  const Recording r = ReadBuiltIn();
  EXPECT_EQ(r.format, 1);  // PCM
  EXPECT_EQ(r.channels, 2);
  EXPECT_EQ(r.rate, 44100u);
  EXPECT_EQ(r.bits, 16);
  const double seconds = double(r.samples.size() / 2) / 44100.0;
  EXPECT_GE(seconds, 140.0);
  EXPECT_LE(seconds, 150.0);
}

TEST(Music, PeaksAtMostOneDecibelBelowFullScaleAndIsNotSilent) {
  const Recording r = ReadBuiltIn();
  ASSERT_FALSE(r.samples.empty());
  int peak = 0;
  for (int16_t s : r.samples) peak = std::max(peak, std::abs(int(s)));
  EXPECT_LE(peak, int(32768.0 * std::pow(10.0, -1.0 / 20.0)));
  EXPECT_GT(peak, 16000);
}

TEST(Music, LoopsWithoutAJump) {
  const Recording r = ReadBuiltIn();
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
  const Recording r = ReadBuiltIn();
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

}  // namespace
