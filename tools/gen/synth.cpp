/*
 * Renders each instrument note sample by sample into a looping stereo Mix, relying on Mix::Add to
 * wrap positions past the loop end. Phases are kept in cycles and fed to a table sine, so pitch
 * changes never jump. Envelopes come from Decay, which multiplies by a fixed step per sample.
 * Noise is seeded from the note's start frame, so re-rendering gives identical hits. Echo runs
 * over a finished send mix and adds its wet signal into a separate output mix.
 */
#include "synth.h"

#include <cmath>

namespace gen {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// Sine by table with linear interpolation; phase in cycles.
double Sine(double phase) {
  // Built once, on the first call, as a function-local static. It holds kTableSize + 1 entries so
  // that table[i + 1] is still valid when i is kTableSize - 1.
  static const std::vector<double> table = [] {
    std::vector<double> t(kTableSize + 1);
    for (int i = 0; i <= kTableSize; ++i) t[i] = std::sin(kTwoPi * i / kTableSize);
    return t;
  }();
  // Only the fractional part of the phase is used, scaled to table steps. For example, phase 1.25
  // becomes 0.25 * 4096 = 1024, which gives table[1024] = sin(pi/2) = 1. A phase of -0.25 floors
  // to 0.75.
  const double p = (phase - std::floor(phase)) * kTableSize;
  const int i = int(p);
  const double f = p - i;
  return table[i] + (table[i + 1] - table[i]) * f;
}

// A small seeded noise source: the same note always gets the same noise.
struct Noise {
  // The seed is spread by a multiply before use; the + 1 makes seed 0 start from state 1.
  explicit Noise(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Next() {
    // One 64-bit linear congruential step. The top 32 bits, read as a signed int and divided by
    // 2^31, give a value in [-1, 1).
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return double(int32_t(state >> 32)) / 2147483648.0;
  }
  uint64_t state;
};

// exp(-rate * t) sample by sample, without calling exp for every sample.
struct Decay {
  // Chosen so that after kSampleRate samples the value is exp(-rate); rate 9 falls to about
  // 0.000123 in one second. Next returns the value before stepping, so the first sample is 1.0.
  explicit Decay(double rate) : step(std::exp(-rate / kSampleRate)) {}
  double Next() {
    const double v = value;
    value *= step;
    return v;
  }
  double value = 1.0, step;
};

// Equal-power panning, where left² + right² = 1. Pan 0 gives about 0.707 on each side; pan -1
// gives left 1 and right 0.
double PanLeft(double pan) {
  return std::sqrt(0.5 * (1.0 - pan));
}
double PanRight(double pan) {
  return std::sqrt(0.5 * (1.0 + pan));
}

// Short linear fade in and out so no note starts or stops with a click.
double Edges(int64_t i, int64_t length, int64_t fade) {
  // With fade 40, sample 10 gets 0.25, and so does sample length - 10. When length < 2 * fade,
  // both ramps apply and the smaller gain wins.
  double g = 1.0;
  if (i < fade) g = double(i) / fade;
  if (length - i < fade) g = std::min(g, double(length - i) / fade);
  return g;
}

}  // namespace

double MidiHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Lasts 0.35 s, which is 15435 samples. The pitch falls from 134 Hz toward 44 Hz as the sweep
// decays.
void Kick(Mix& m, int64_t at, double velocity) {
  const int64_t length = kSampleRate * 35 / 100;
  double phase = 0;
  Decay sweep(28.0), body(9.0);
  for (int64_t i = 0; i < length; ++i) {
    const double hz = 44.0 + 90.0 * sweep.Next();
    phase += hz / kSampleRate;
    const double v = velocity * 0.95 * Sine(phase) * body.Next() * Edges(i, length, 40);
    m.Add(at + i, v, v);
  }
}

void Snare(Mix& m, int64_t at, double velocity, double pan) {
  const int64_t length = kSampleRate / 4;
  // Keyed on the start frame, so each hit repeats exactly, while hits at different frames get
  // different noise.
  Noise noise(uint64_t(at) + 11);
  double low = 0, phase = 0;
  Decay rattle(16.0), tone(30.0);
  for (int64_t i = 0; i < length; ++i) {
    const double n = noise.Next();
    low += 0.35 * (n - low);  // the noise minus its lows: a crisp rattle
    phase += 185.0 / kSampleRate;
    const double v = velocity * Edges(i, length, 30) *
                     (0.42 * (n - low) * rattle.Next() + 0.35 * Sine(phase) * tone.Next());
    m.Add(at + i, v * PanLeft(pan), v * PanRight(pan));
  }
}

void Rim(Mix& m, int64_t at, double velocity, double pan) {
  const int64_t length = kSampleRate / 20;
  double phase = 0;
  Decay decay(90.0);
  for (int64_t i = 0; i < length; ++i) {
    phase += 820.0 / kSampleRate;
    const double v = velocity * 0.3 * Sine(phase) * decay.Next() * Edges(i, length, 10);
    m.Add(at + i, v * PanLeft(pan), v * PanRight(pan));
  }
}

void HiHat(Mix& m, int64_t at, double velocity, bool open, double pan) {
  // An open hat lasts 13230 samples; a closed one lasts 2450.
  const int64_t length = open ? kSampleRate * 3 / 10 : kSampleRate / 18;
  const double decay = open ? 11.0 : 70.0;
  // Uses a different seed formula from the snare and shaker, so hits at the same frame do not
  // share noise.
  Noise noise(uint64_t(at) * 3 + 5);
  double prev = 0;
  Decay fade(decay);
  for (int64_t i = 0; i < length; ++i) {
    const double n = noise.Next();
    const double high = n - prev;  // first difference: only the hiss is left
    prev = n;
    const double v = velocity * 0.16 * high * fade.Next() * Edges(i, length, 20);
    m.Add(at + i, v * PanLeft(pan), v * PanRight(pan));
  }
}

void Shaker(Mix& m, int64_t at, double velocity, double pan) {
  const int64_t length = kSampleRate / 12;
  Noise noise(uint64_t(at) * 7 + 3);
  double prev = 0;
  Decay fade(45.0);
  for (int64_t i = 0; i < length; ++i) {
    const double t = double(i) / kSampleRate;
    const double n = noise.Next();
    // The attack ramp reaches 1 after 1/250 s, about 176 samples.
    const double env = std::min(1.0, t * 250.0) * fade.Next();
    const double v = velocity * 0.09 * (n - prev) * env * Edges(i, length, 20);
    prev = n;
    m.Add(at + i, v * PanLeft(pan), v * PanRight(pan));
  }
}

// `length` is the held part. A linear release of 1764 samples follows it, and that tail also wraps
// round the loop.
void Bass(Mix& m, int64_t at, int note, int64_t length, double velocity) {
  const double hz = MidiHz(note);
  const int64_t tail = kSampleRate / 25;
  double phase = 0;
  Decay pluck(6.0), growl(4.0), buzz(9.0);
  for (int64_t i = 0; i < length + tail; ++i) {
    phase += hz / kSampleRate;
    const double release = i < length ? 1.0 : 1.0 - double(i - length) / tail;
    const double env = (0.65 + 0.35 * pluck.Next()) * release;
    // A round fundamental with a little growl that fades after the pluck, softly clipped.
    const double tone =
        Sine(phase) + 0.28 * Sine(2 * phase) * growl.Next() + 0.12 * Sine(3 * phase) * buzz.Next();
    const double x = 1.3 * tone;
    // Soft clip: x = 1.3 gives 1.3 / 1.78 ≈ 0.73, and the output can never pass 1/0.6 in size.
    const double soft = x / (1.0 + std::fabs(x) * 0.6);
    const double v = velocity * 0.6 * soft * env * Edges(i, length + tail, 60);
    m.Add(at + i, v, v);
  }
}

void Piano(Mix& m, int64_t at, int note, int64_t length, double velocity, double pan) {
  // An electric piano: a sine carrier with a decaying frequency-modulation bark, and a bell tine.
  const double hz = MidiHz(note);
  const int64_t tail = kSampleRate * 3 / 10;
  double carrier = 0, tine = 0;
  Decay bark(5.0), body(1.6), bell(18.0);
  for (int64_t i = 0; i < length + tail; ++i) {
    const double t = double(i) / kSampleRate;
    carrier += hz / kSampleRate;
    tine += 7.0 * hz / kSampleRate;
    // The modulation index falls from 1.65 toward a floor of 0.25, so the bark fades but never
    // vanishes.
    const double index = 1.4 * bark.Next() + 0.25;
    const double release = i < length ? 1.0 : 1.0 - double(i - length) / tail;
    const double env = body.Next() * release;
    // Dividing by kTwoPi turns the index into radians of phase deviation, because Sine takes its
    // phase in cycles.
    const double tone =
        Sine(carrier + index * Sine(carrier) / kTwoPi) + 0.12 * Sine(tine) * bell.Next();
    const double v = velocity * 0.11 * tone * env * Edges(i, length + tail, 80);
    // A slow tremolo moving between the speakers.
    const double sway = 0.25 * Sine(t * 4.5);
    m.Add(at + i, v * PanLeft(pan + sway), v * PanRight(pan - sway));
  }
}

void Pad(Mix& m, int64_t at, int note, int64_t length, double velocity, double pan) {
  const double hz = MidiHz(note);
  // The attack takes 26460 samples and the release takes one full second.
  const int64_t attack = kSampleRate * 6 / 10, tail = kSampleRate;
  double a = 0, b = 0, low_l = 0, low_r = 0;
  for (int64_t i = 0; i < length + tail; ++i) {
    // Detuned by ±0.3%: at 440 Hz the two saws run at 441.32 and 438.68 Hz, beating about 2.6
    // times a second.
    a += hz * 1.003 / kSampleRate;
    b += hz * 0.997 / kSampleRate;
    // Two slightly detuned saws, softened by a one-pole filter.
    const double saw_a = 2.0 * (a - std::floor(a)) - 1.0;
    const double saw_b = 2.0 * (b - std::floor(b)) - 1.0;
    // Each filtered saw feeds only one channel, which spreads the two detuned voices across the
    // stereo image.
    low_l += 0.06 * (saw_a - low_l);
    low_r += 0.06 * (saw_b - low_r);
    double env = i < attack ? double(i) / attack : 1.0;
    if (i >= length) env *= 1.0 - double(i - length) / tail;
    const double v = velocity * 0.09 * env;
    m.Add(at + i, v * low_l * PanLeft(pan) * 1.4, v * low_r * PanRight(pan) * 1.4);
  }
}

void Lead(Mix& m, int64_t at, int note, int64_t length, double velocity) {
  const double hz = MidiHz(note);
  const int64_t tail = kSampleRate / 10;
  double phase = 0, low = 0;
  Decay accent(8.0);
  for (int64_t i = 0; i < length + tail; ++i) {
    const double t = double(i) / kSampleRate;
    // Vibrato that sets in once the note is held.
    const double vibrato = 1.0 + 0.004 * std::min(1.0, t * 3.0) * Sine(t * 5.5);
    phase += hz * vibrato / kSampleRate;
    const double square = (phase - std::floor(phase)) < 0.5 ? 1.0 : -1.0;
    low += 0.09 * (0.6 * square + 0.8 * Sine(phase) - low);
    // The attack reaches full level in 1/60 s, which is 735 samples.
    double env = std::min(1.0, t * 60.0) * (0.75 + 0.25 * accent.Next());
    if (i >= length) env *= 1.0 - double(i - length) / tail;
    const double v = velocity * 0.13 * low * env;
    m.Add(at + i, v, v);
  }
}

void Echo(Mix& send, Mix& out, int64_t delay, double feedback, double level) {
  const int64_t n = int64_t(send.frames());
  std::vector<double> line_l(size_t(delay), 0.0), line_r(size_t(delay), 0.0);
  // The first lap fills the echo line with the end of the loop; the second one is kept.
  for (int lap = 0; lap < 2; ++lap)
    for (int64_t i = 0; i < n; ++i) {
      // The buffer index keeps counting across laps, so lap 1 finds the line exactly as lap 0 left
      // it at the loop end. For example, with n = 10 and delay 4, lap 1 starts at k = 2.
      const size_t k = size_t((lap * n + i) % delay);
      const double echo_l = line_l[k], echo_r = line_r[k];
      // Ping-pong: each channel's echo feeds the other.
      line_l[k] = send.left[size_t(i)] + feedback * echo_r;
      // The right input enters the line at 0.3 of its level, while the left enters in full.
      line_r[k] = send.right[size_t(i)] * 0.3 + feedback * echo_l;
      // Only the second lap writes output, so echoes of the loop's end land at its start.
      if (lap == 1) {
        out.left[size_t(i)] += level * echo_l;
        out.right[size_t(i)] += level * echo_r;
      }
    }
}

}  // namespace gen
