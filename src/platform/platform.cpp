#include "platform/platform.h"

#include <memory>

#include "platform/backend.h"
#include "platform/present/colour_convert.h"
#include "platform/headless.h"
#include "platform/input/input_map.h"

namespace platform {
namespace {

std::unique_ptr<Backend> active;
const DisplaySource* display_source = nullptr;

// The C runtime's generator as Windows ships it: a linear congruential generator seeded with 1.
uint32_t rand_state = 1;
std::function<int()> rand_source;

class HeadlessAdapter final : public Backend {
 public:
  HeadlessBackend state;

  int16_t KeyState(int vk) override {
    state.NotePoll(vk);
    NoteKeyPolled(vk, state.now_ms);
    state.polling_key = vk;
    state.Touch();
    state.polling_key = 0;
    const bool down = state.keys_down[vk & 0xFF] || SyntheticKeyDown(vk, state.now_ms);
    return down ? static_cast<int16_t>(0x8000) : 0;
  }
  uint32_t Ticks() override {
    CountRead();
    state.Touch();
    return state.tick_base + static_cast<uint32_t>(state.now_ms);
  }
  int64_t Seconds() override {
    CountRead();
    state.Touch();
    return state.calendar_base + static_cast<int64_t>(state.now_ms / 1000);
  }
  void Idle(uint32_t ms) override {
    state.Advance(ms == 0 ? 1 : ms);
    state.Touch();
  }
  bool CreateWindow(const char*) override { return true; }
  void Post(Message message) override { state.queue.push_back(message); }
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
  void FatalError(const std::string& title, const std::string& message) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
  }

 private:
  // A loop that only reads clocks must still see time pass, or it would never end.
  void CountRead() {
    if (++state.reads_since_advance >= 1000) state.Advance(1);
  }
};

HeadlessAdapter* headless = nullptr;

Backend& Active() {
  if (!active) UseHeadless();
  return *active;
}

void CheckClose() {
  if (CloseSignalled()) throw CloseRequested{};
}

}  // namespace

void UseSdl() {
  headless = nullptr;
  ResetInput();
  active.reset(MakeSdlBackend());
}

HeadlessBackend& UseHeadless() {
  if (!headless) {
    ResetInput();
    auto adapter = std::make_unique<HeadlessAdapter>();
    headless = adapter.get();
    active = std::move(adapter);
    InstallCloseSignalHandlers();
  }
  return headless->state;
}

bool IsHeadless() {
  return headless != nullptr;
}

void ShutDownPlatform() {
  CloseFont();
  headless = nullptr;
  active.reset();
}

int16_t GetAsyncKeyState(int vk) {
  CheckClose();
  return Active().KeyState(vk);
}

uint32_t GetTickCount() {
  CheckClose();
  return Active().Ticks();
}

int64_t Time64() {
  CheckClose();
  return Active().Seconds();
}

double DiffTime64(int64_t later, int64_t earlier) {
  return static_cast<double>(later - earlier);
}

void Idle(uint32_t ms) {
  CheckClose();
  Active().Idle(ms);
}

int Rand() {
  if (rand_source) return rand_source();
  rand_state = rand_state * 214013u + 2531011u;
  return static_cast<int>((rand_state >> 16) & 0x7FFF);
}

void SeedRandForTests(uint32_t seed) {
  rand_state = seed;
}

void SetRandSource(std::function<int()> source) {
  rand_source = std::move(source);
}

bool CreateGameWindow(const char* title) {
  return Active().CreateWindow(title);
}
void PostGameMessage(Message message) {
  Active().Post(message);
}
Message PeekGameMessage() {
  return Active().Peek();
}
void ShowCursor(bool show) {
  Active().ShowCursor(show);
}
void PlayMusicLoop(const std::string& file) {
  Active().PlayMusic(file);
}
void StopMusic() {
  Active().StopMusic();
}
bool MusicPlaying() {
  return Active().MusicPlaying();
}
void ToggleMusicSwitch() {
  Active().ToggleMusicSwitch();
}
bool MusicSwitchedOn() {
  return Active().MusicSwitchedOn();
}

void SetDisplaySource(const DisplaySource* source) {
  display_source = source;
}
const DisplaySource* GetDisplaySource() {
  return display_source;
}

std::vector<uint32_t> VisibleSurfaceArgb(int32_t* width, int32_t* height) {
  *width = *height = 0;
  const DisplaySource* source = display_source;
  if (!source || !source->pixels || !source->palette_rgbx) return {};
  ColourTable colours;
  BuildColourTable(source->palette_rgbx, colours);
  std::vector<uint32_t> argb(static_cast<size_t>(source->width) * source->height);
  ConvertToArgb(source->pixels, source->pitch, source->width, source->height, colours, argb.data(),
                source->width);
  *width = source->width;
  *height = source->height;
  return argb;
}

void ShowFatalError(const std::string& title, const std::string& message) {
  Active().FatalError(title, message);
}

}  // namespace platform
