// The arrangement: 56 bars at 92 beats a minute in D dorian. Intro, groove A, a melodic B part,
// a breakdown, groove A again with the lead, and an outro that leads back into the intro.
#include "music.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "little_endian.h"
#include "synth.h"

namespace gen {
namespace {

// At 44,100 frames a second and 92 beats a minute, a quarter of a beat is 7190.2 frames, rounded
// down here. Every note time is a whole number of these steps plus the swing that StepTime adds.
constexpr int64_t kStep = 7190;  // one sixteenth note, in frames
constexpr int kStepsPerBar = 16;
// One bar is 115,040 frames, so the 56 bars come to 6,442,240 frames, about 146.1 seconds.
constexpr int64_t kBar = kStep * kStepsPerBar;
constexpr int kBars = 56;

enum class Section { Intro, GrooveA, PartB, Breakdown, GrooveA2, Outro };

// Bars 0–3 are the intro, 4–19 groove A, 20–27 part B, 28–35 the breakdown, 36–51 groove A again
// and 52–55 the outro. ChordOf and Melody count bars from these same boundaries.
Section SectionOf(int bar) {
  if (bar < 4) return Section::Intro;
  if (bar < 20) return Section::GrooveA;
  if (bar < 28) return Section::PartB;
  if (bar < 36) return Section::Breakdown;
  if (bar < 52) return Section::GrooveA2;
  return Section::Outro;
}

struct Chord {
  int bass;        // bass root
  int voicing[4];  // piano notes
};

constexpr Chord kDm9{38, {53, 57, 60, 64}};
constexpr Chord kG13{43, {53, 59, 64, 69}};
constexpr Chord kBbMaj7{34, {58, 62, 65, 69}};
constexpr Chord kAm7{33, {55, 60, 64, 67}};
constexpr Chord kGm7{31, {55, 58, 62, 65}};
constexpr Chord kA7Sharp9{33, {55, 61, 64, 72}};
constexpr Chord kFMaj7{29, {53, 57, 60, 64}};
constexpr Chord kEm7{40, {52, 55, 59, 62}};
constexpr Chord kDm7{38, {50, 53, 57, 60}};

// Part B and the breakdown each cycle four chords, one per bar, counted from their first bar.
// Every other section takes the default vamp: bars 4 and 5 play kDm9, and bars 6 and 7 play kG13.
const Chord& ChordOf(int bar) {
  switch (SectionOf(bar)) {
    case Section::PartB: {
      static const Chord* const kCycle[] = {&kBbMaj7, &kAm7, &kGm7, &kA7Sharp9};
      return *kCycle[(bar - 20) % 4];
    }
    case Section::Breakdown: {
      static const Chord* const kCycle[] = {&kFMaj7, &kEm7, &kDm7, &kG13};
      return *kCycle[(bar - 28) % 4];
    }
    default:
      // The groove vamps two bars on each chord.
      return (bar / 2) % 2 == 0 ? kDm9 : kG13;
  }
}

// Laid back: every second sixteenth comes a little late.
int64_t StepTime(int bar, int step) {
  // Odd steps come 7190*18/100 = 1294 frames late. For bar 1, step 3, this gives 115040 + 21570 +
  // 1294 = 137904. kBar is 64-bit, so the product is computed in int64_t.
  return bar * kBar + step * kStep + (step % 2 ? kStep * 18 / 100 : 0);
}

struct Note {
  int step, pitch, length;  // pitch relative to the bass root for bass lines
};

void Drums(Mix& m, int bar) {
  const Section s = SectionOf(bar);
  const bool full = s == Section::GrooveA || s == Section::PartB || s == Section::GrooveA2;
  // This flag is read only inside the full branch. There, steps 13 to 15 add a fill whose level
  // rises 0.45, 0.6, 0.75.
  const bool last_of_phrase = bar % 8 == 7 || bar == 27 || bar == 35 || bar == 51;
  for (int step = 0; step < kStepsPerBar; ++step) {
    const int64_t t = StepTime(bar, step);
    // The first sixteenth of each beat gets 1.0, the other even steps get 0.7 and the odd steps
    // get 0.45.
    const double accent = step % 4 == 0 ? 1.0 : step % 2 == 0 ? 0.7 : 0.45;
    // Hats everywhere but the first two bars of the intro.
    if (!(s == Section::Intro && bar < 2)) {
      // The open hat falls only on step 14 of odd bars, so once every two bars. The breakdown
      // thins the hats to even steps.
      const bool open = step == 14 && bar % 2 == 1 && s != Section::Breakdown;
      if (s != Section::Breakdown || step % 2 == 0) HiHat(m, t, 0.8 * accent, open, 0.35);
    }
    if (full) {
      if (step == 0 || step == 10 || (step == 7 && bar % 2 == 1)) Kick(m, t, step == 7 ? 0.7 : 1.0);
      if (step == 4 || step == 12) Snare(m, t, 1.0, -0.05);
      if (step == 15 && bar % 4 == 3) Snare(m, t, 0.3, -0.05);  // ghost note
      if (last_of_phrase && step >= 13) Snare(m, t, 0.45 + 0.15 * (step - 13), 0.1);
      if (s == Section::GrooveA2) Shaker(m, t, accent, -0.5);
    } else if (s == Section::Breakdown) {
      if (step == 0 || step == 10) Kick(m, t, 0.85);
      if (step == 12) Rim(m, t, 0.9, 0.2);
      Shaker(m, t, accent * 0.8, -0.4);
    } else if (s == Section::Outro || (s == Section::Intro && bar >= 2)) {
      if (step == 4 || step == 12) Rim(m, t, 0.7, 0.2);
      // Only the final bar, 55, gets a snare rising from 0.3 to 0.6 on steps 12–15, leading back
      // into the intro when the piece loops.
      if (bar == kBars - 1 && step >= 12) Snare(m, t, 0.3 + 0.1 * (step - 12), 0.1);
    }
  }
}

void BassLine(Mix& m, int bar) {
  const Section s = SectionOf(bar);
  if (s == Section::Intro && bar < 2) return;
  const int root = ChordOf(bar).bass;
  if (s == Section::Breakdown) {
    // The breakdown holds the root for ten steps, then root + 7 from step 10 for five steps.
    Bass(m, StepTime(bar, 0), root, kStep * 10, 0.8);
    Bass(m, StepTime(bar, 10), root + 7, kStep * 5, 0.6);
    return;
  }
  static const Note kGroove[] = {{0, 0, 3},  {3, 0, 1},   {6, 12, 1}, {7, 7, 2},
                                 {10, 0, 2}, {12, 10, 1}, {14, 12, 1}};
  static const Note kWalk[] = {{0, 0, 4}, {6, 7, 2}, {8, 12, 3}, {12, 10, 2}, {14, 7, 2}};
  // Part B plays kWalk and the other sections play kGroove. Each note is cut kStep/4 = 1797 frames
  // short so that notes stay apart. Notes on step % 4 == 0 get 0.95, the rest 0.75.
  const bool walk = s == Section::PartB;
  for (const Note& n : walk ? std::vector<Note>(std::begin(kWalk), std::end(kWalk))
                            : std::vector<Note>(std::begin(kGroove), std::end(kGroove)))
    Bass(m, StepTime(bar, n.step), root + n.pitch, kStep * n.length - kStep / 4,
         n.step % 4 == 0 ? 0.95 : 0.75);
}

void Keys(Mix& m, int bar) {
  const Section s = SectionOf(bar);
  const Chord& c = ChordOf(bar);
  // The breakdown pads hold for kBar - kStep, which is 15 steps. Their last argument spreads the
  // four notes across -0.6, -0.2, 0.2 and 0.6.
  if (s == Section::Breakdown) {
    for (int k = 0; k < 4; ++k)
      Pad(m, StepTime(bar, 0), c.voicing[k], kBar - kStep, 0.9, -0.6 + 0.4 * k);
    return;
  }
  // Stabs: a long one on the one, short ones on the off-beats.
  static const Note kComp[] = {{0, 0, 6}, {6, 0, 3}, {10, 0, 4}, {14, 0, 2}};
  for (const Note& n : kComp) {
    if (s == Section::Intro && n.step == 14) continue;
    for (int k = 0; k < 4; ++k) {
      // Strummed: each note of the chord a few milliseconds after the one below.
      const int64_t t = StepTime(bar, n.step) + k * 90;
      Piano(m, t, c.voicing[k], kStep * n.length - kStep / 3, n.step == 0 ? 0.95 : 0.7,
            -0.45 + 0.3 * k);
    }
  }
}

void Melody(Mix& lead, int bar) {
  const Section s = SectionOf(bar);
  if (s == Section::PartB) {
    static const std::vector<Note> kPhrases[8] = {
        {{0, 69, 4}, {4, 72, 2}, {6, 74, 6}, {12, 72, 2}, {14, 69, 2}},
        {{0, 67, 6}, {8, 64, 4}, {12, 67, 4}},
        {{0, 65, 4}, {4, 67, 2}, {6, 70, 6}, {12, 69, 4}},
        {{0, 73, 4}, {4, 76, 4}, {8, 72, 4}, {12, 69, 4}},
        {{0, 69, 2}, {2, 72, 2}, {4, 74, 4}, {8, 77, 4}, {12, 76, 4}},
        {{0, 72, 6}, {8, 67, 4}, {12, 64, 4}},
        {{0, 65, 2}, {2, 67, 2}, {4, 70, 4}, {8, 74, 4}, {12, 72, 4}},
        {{0, 73, 4}, {4, 74, 12}},
    };
    // Part B spans bars 20–27, so bar - 20 picks each of the eight phrases once.
    for (const Note& n : kPhrases[bar - 20])
      Lead(lead, StepTime(bar, n.step), n.pitch, kStep * n.length - kStep / 5, 0.9);
  } else if (s == Section::GrooveA2) {
    // Call and response over the vamp: a question, an answer, then room to breathe.
    static const std::vector<Note> kCalls[4] = {
        {{2, 74, 2}, {4, 77, 2}, {6, 76, 4}, {10, 74, 2}, {12, 72, 4}},
        {{0, 71, 6}, {8, 74, 4}, {12, 79, 4}},
        {{4, 77, 2}, {6, 76, 2}, {8, 74, 8}},
        {{10, 69, 2}, {12, 72, 2}, {14, 74, 2}},
    };
    const int phrase = (bar - 36) % 4;
    // Bars 36–43 play the four calls twice at pitch, and bars 44–51 play them twice an octave
    // lower.
    const int shift = (bar - 36) >= 8 ? -12 : 0;  // the second time an octave lower
    for (const Note& n : kCalls[phrase])
      Lead(lead, StepTime(bar, n.step), n.pitch + shift, kStep * n.length - kStep / 5, 0.9);
  }
}

}  // namespace

MusicFigures WriteMusic(const std::string& path) {
  const size_t frames = size_t(kBar) * kBars;
  // Drums and bass go straight into mix, keys into echo_send and the lead into lead.
  Mix mix(frames), lead(frames), echo_send(frames);
  for (int bar = 0; bar < kBars; ++bar) {
    Drums(mix, bar);
    BassLine(mix, bar);
    Keys(echo_send, bar);
    Melody(lead, bar);
  }
  // Keys and lead go to the mix dry and, quieter, through the echo.
  for (size_t i = 0; i < frames; ++i) {
    // The dry sum must be added before echo_send is overwritten below. That overwrite reuses the
    // buffer as the echo input: half the keys plus the full lead.
    mix.left[i] += echo_send.left[i] + lead.left[i];
    mix.right[i] += echo_send.right[i] + lead.right[i];
    echo_send.left[i] = 0.5 * echo_send.left[i] + lead.left[i];
    echo_send.right[i] = 0.5 * echo_send.right[i] + lead.right[i];
  }
  // The echo delay is three sixteenths, 21,570 frames.
  Echo(echo_send, mix, kStep * 3, 0.38, 0.35);

  // Scale to a peak of -1.5 dBFS.
  double peak = 0;
  for (size_t i = 0; i < frames; ++i)
    peak = std::max({peak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
  // The target is 32767 × 10^(-1.5/20) ≈ 27570. An all-silent mix gets a gain of 0 and so avoids
  // dividing by zero.
  const double target = 32767.0 * std::pow(10.0, -1.5 / 20.0);
  const double gain = peak > 0 ? target / peak : 0;

  std::vector<uint8_t> out;
  // Each frame is two 16-bit channels, so 4 bytes. That makes 25,768,960 data bytes, which fits in
  // uint32_t.
  const uint32_t data_bytes = uint32_t(frames * 4);
  out.reserve(44 + data_bytes);
  for (char ch : std::string("RIFF")) out.push_back(uint8_t(ch));
  // The RIFF size counts everything after its own eight bytes: the 36 remaining header bytes plus
  // the samples.
  PutLe32(out, 36 + data_bytes);
  for (char ch : std::string("WAVEfmt ")) out.push_back(uint8_t(ch));
  PutLe32(out, 16);
  PutLe16(out, 1);  // PCM
  PutLe16(out, 2);
  PutLe32(out, kSampleRate);
  PutLe32(out, kSampleRate * 4);
  PutLe16(out, 4);
  PutLe16(out, 16);
  for (char ch : std::string("data")) out.push_back(uint8_t(ch));
  PutLe32(out, data_bytes);
  int max_sample = 0;
  // Frames are written left then right. Because of the gain, no rounded sample exceeds about 27570
  // in size, so the int16_t cast keeps its value.
  for (size_t i = 0; i < frames; ++i)
    for (double v : {mix.left[i], mix.right[i]}) {
      const int s = int(std::lround(v * gain));
      max_sample = std::max(max_sample, std::abs(s));
      PutLe16(out, uint16_t(int16_t(s)));
    }

  MusicFigures figures;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return figures;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  figures.written = std::fclose(f) == 0 && ok;
  figures.seconds = double(frames) / kSampleRate;
  // This figure comes from the samples actually written. The floor of 1 keeps log10 finite on
  // silence, giving about -90.3 dBFS.
  figures.peak_dbfs = 20.0 * std::log10(std::max(max_sample, 1) / 32768.0);
  return figures;
}

}  // namespace gen
