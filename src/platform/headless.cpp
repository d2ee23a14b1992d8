/*
 * HeadlessAdapter implements Backend over a HeadlessBackend struct that it owns. Every clock read,
 * key poll and idle wait goes through Touch, which runs the caller's hook, flips the music switch
 * on M and throws CloseRequested once a close was requested. Virtual time moves only through
 * Advance: an idle wait moves it by its length (at least 1 ms), a repeated poll of one key moves
 * it by 1 ms, and every thousandth clock read without a move moves it by 1 ms. Posted messages
 * form a first-in, first-out queue, and music and notices only set fields. Captures read the
 * current display source or view and can be written as PNG files.
 */
#include "platform/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/present/view_notes.h"
#include "platform/present/view_overlay.h"
#include "platform/saves/keeper.h"

namespace platform {
namespace {

class HeadlessAdapter final : public Backend {
 public:
  HeadlessBackend state;

  // NotePoll runs first because it may advance the clock, so NoteKeyPolled and the hook both see
  // the new time. polling_key is set only while Touch runs, so the hook can tell which key is
  // being asked about.
  int16_t KeyState(int vk) override {
    state.NotePoll(vk);
    NoteKeyPolled(vk, state.now_ms);
    state.polling_key = vk;
    state.Touch();
    state.polling_key = 0;
    // A key is down if the test pressed it or the input map holds or latches it; the high bit
    // 0x8000 marks down.
    const bool down = state.keys_down[vk & 0xFF] || SyntheticKeyDown(vk, state.now_ms);
    return down ? static_cast<int16_t>(0x8000) : 0;
  }
  uint32_t Ticks() override {
    CountRead();
    state.Touch();
    // The sum is cut to 32 bits, so it wraps like a tick counter; with tick_base 0 and now_ms 5000
    // this returns 5000.
    return state.tick_base + static_cast<uint32_t>(state.now_ms);
  }
  int64_t Seconds() override {
    CountRead();
    state.Touch();
    return state.calendar_base + static_cast<int64_t>(state.now_ms / 1000);
  }
  // Neither counts as a read nor touches, so it never moves time, runs the hook or throws a
  // pending close.
  int64_t SecondsWithoutTouch() override {
    return state.calendar_base + static_cast<int64_t>(state.now_ms / 1000);
  }
  void Idle(uint32_t ms) override {
    WriteWaitingKeptGame();
    // A zero wait still costs 1 ms, so a loop of zero-length waits keeps moving forward.
    state.Advance(ms == 0 ? 1 : ms);
    state.Touch();
  }
  bool CreateWindow(const char*) override { return true; }
  void Post(Message message) override { state.queue.push_back(message); }
  // Takes the oldest message off the queue; WM_NONE when the queue is empty.
  Message Peek() override {
    if (state.queue.empty()) return WM_NONE;
    Message message = state.queue.front();
    state.queue.erase(state.queue.begin());
    return message;
  }
  void ShowCursor(bool show) override { state.cursor_shown = show; }
  void PlayMusic(const std::string&) override {
    state.music_playing = true;
    ++state.music_starts;
  }
  void StopMusic() override { state.music_playing = false; }
  bool MusicPlaying() override { return state.music_playing; }
  void ToggleMusicSwitch() override { state.ToggleMusicSwitch(); }
  bool MusicSwitchedOn() override { return state.music_on; }
  void ShowNotice(const std::string& text) override { state.notice = text; }
  std::string NoticeShown() override { return state.notice; }
  bool KeepsGames() override { return state.keep_games; }
  // Ignores its argument: on a virtual clock the time away is whatever the run set in
  // away_seconds.
  int64_t SecondsAwaySince(int64_t) override { return state.away_seconds; }
  void FatalError(const std::string& title, const std::string& message) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
  }

 private:
  // A loop that only reads clocks must still see time pass, or it would never end.
  void CountRead() {
    // For example, 1000 reads with no other advance cost 1 ms; Advance resets the count to zero.
    if (++state.reads_since_advance >= 1000) state.Advance(1);
  }
};

// What `capture` takes, as a PNG file at `path`; false when there is no picture yet.
template <typename Capture>
bool WriteCapturePng(const std::string& path, Capture capture) {
  int32_t width = 0;
  int32_t height = 0;
  const std::vector<uint32_t> argb = capture(&width, &height);
  // An empty capture means there is no picture yet, so no file is written.
  if (argb.empty()) return false;
  return WritePng(path, width, height, argb);
}

}  // namespace

// The caller owns the returned adapter, and *state points into it, so the state lives exactly as
// long as the adapter. The view clock reads the virtual now_ms.
Backend* MakeHeadlessBackend(HeadlessBackend** state) {
  auto* adapter = new HeadlessAdapter();
  *state = &adapter->state;
  HeadlessBackend* backend = &adapter->state;
  SetViewClock([backend] { return backend->now_ms; });
  return adapter;
}

void HeadlessBackend::ReleaseAll() {
  std::fill(std::begin(keys_down), std::end(keys_down), false);
}

void HeadlessBackend::Advance(uint64_t ms) {
  now_ms += ms;
  // Clearing both the poll bits and the read count makes each advance start a fresh pass.
  std::fill(std::begin(polled_since_advance), std::end(polled_since_advance), 0);
  reads_since_advance = 0;
}

// The 256 keys fit in four 64-bit words: key >> 6 picks the word and key & 63 the bit, so key 65
// is word 1, bit 1. On a second poll, Advance(1) clears every bit, and this key is then marked
// again as the first poll of the new pass.
void HeadlessBackend::NotePoll(int vk) {
  const int key = vk & 0xFF;
  uint64_t& word = polled_since_advance[key >> 6];
  const uint64_t bit = uint64_t{1} << (key & 63);
  if (word & bit) {
    Advance(1);
    polled_since_advance[key >> 6] |= bit;
  } else {
    word |= bit;
  }
}

void HeadlessBackend::ToggleMusicSwitch() {
  music_on = !music_on;
  notice = music_on ? "Music on" : "Music off";
}

// The hook runs before the M check and the close check, so a press or a RequestClose made inside
// it takes effect on this same touch. M toggles only on the edge where it goes down.
void HeadlessBackend::Touch() {
  if (on_touch) on_touch(*this);
  // M works at every moment, as in the real window, where the platform takes it.
  const bool m_down = keys_down[VK_M];
  if (m_down && !m_was_down) ToggleMusicSwitch();
  m_was_down = m_down;
  if (close_requested) throw CloseRequested{};
}

bool HeadlessBackend::CaptureIndexed(std::vector<uint8_t>& pixels,
                                     std::vector<uint8_t>& palette_rgbx, int32_t* width,
                                     int32_t* height) const {
  const DisplaySource* source = GetDisplaySource();
  // Returns false and leaves the outputs untouched when there is no source, pixels or palette.
  if (!source || !source->pixels || !source->palette_rgbx) return false;
  pixels.resize(static_cast<size_t>(source->width) * source->height);
  // Rows are copied one at a time because the source's pitch may be wider than its width.
  for (int32_t y = 0; y < source->height; ++y) {
    std::memcpy(&pixels[static_cast<size_t>(y) * source->width],
                source->pixels + static_cast<size_t>(y) * source->pitch, source->width);
  }
  // 1024 bytes are 256 palette entries of 4 bytes each.
  palette_rgbx.assign(source->palette_rgbx, source->palette_rgbx + 1024);
  *width = source->width;
  *height = source->height;
  return true;
}

std::vector<uint32_t> HeadlessBackend::CaptureRgba(int32_t* width, int32_t* height) const {
  return VisibleSurfaceArgb(width, height);
}

bool HeadlessBackend::CapturePng(const std::string& path) const {
  return WriteCapturePng(
      path, [this](int32_t* width, int32_t* height) { return CaptureRgba(width, height); });
}

std::vector<uint32_t> HeadlessBackend::CaptureViewRgba(int32_t* width, int32_t* height) const {
  // Passing now_ms makes any timed parts of the overlay follow virtual time.
  return ViewArgb(width, height, now_ms);
}

bool HeadlessBackend::CaptureViewPng(const std::string& path) const {
  return WriteCapturePng(
      path, [this](int32_t* width, int32_t* height) { return CaptureViewRgba(width, height); });
}

}  // namespace platform
