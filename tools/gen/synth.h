// The instruments of the music. Each renders one note into a stereo mix whose length is the loop:
// whatever sounds past the end wraps round to the start, so the loop point is seamless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gen {

constexpr int kSampleRate = 44100;

struct Mix {
  explicit Mix(size_t frames) : left(frames, 0.0), right(frames, 0.0) {}
  std::vector<double> left, right;
  size_t frames() const { return left.size(); }
  // Adds a sample at `at` frames, wrapping round the loop.
  void Add(int64_t at, double l, double r) {
    const int64_t n = int64_t(frames());
    while (at >= n) at -= n;
    while (at < 0) at += n;
    left[size_t(at)] += l;
    right[size_t(at)] += r;
  }
};

double MidiHz(int note);

// pan: -1 left to +1 right; velocity 0 to 1; lengths in frames.
void Kick(Mix& m, int64_t at, double velocity);
void Snare(Mix& m, int64_t at, double velocity, double pan);
void Rim(Mix& m, int64_t at, double velocity, double pan);
void HiHat(Mix& m, int64_t at, double velocity, bool open, double pan);
void Shaker(Mix& m, int64_t at, double velocity, double pan);
void Bass(Mix& m, int64_t at, int note, int64_t length, double velocity);
void Piano(Mix& m, int64_t at, int note, int64_t length, double velocity, double pan);
void Pad(Mix& m, int64_t at, int note, int64_t length, double velocity, double pan);
void Lead(Mix& m, int64_t at, int note, int64_t length, double velocity);

// A ping-pong echo on the whole mix, run round the loop twice so its tail wraps too.
void Echo(Mix& send, Mix& out, int64_t delay, double feedback, double level);

}  // namespace gen
