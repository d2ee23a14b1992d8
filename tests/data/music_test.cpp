// The recording built into the game: its format, length, headroom and a seamless loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "built_in_music.h"

namespace {

uint32_t U32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
  return uint16_t(p[0] | p[1] << 8);
}

struct Recording {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;  // interleaved left, right
};

// Reads the RIFF chunks of the built-in WAVE image.
Recording ReadBuiltIn() {
  Recording r;
  const unsigned char* p = corvellan_music_wav;
  const size_t size = size_t(corvellan_music_wav_end - corvellan_music_wav);
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return r;
  for (size_t at = 12; at + 8 <= size;) {
    const uint32_t length = U32(p + at + 4);
    const unsigned char* body = p + at + 8;
    if (at + 8 + length > size) break;
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      r.format = U16(body);
      r.channels = U16(body + 2);
      r.rate = U32(body + 4);
      r.bits = U16(body + 14);
    } else if (std::memcmp(p + at, "data", 4) == 0) {
      r.samples.resize(length / 2);
      for (size_t i = 0; i < r.samples.size(); ++i) r.samples[i] = int16_t(U16(body + 2 * i));
    }
    at += 8 + length + (length & 1);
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
