/*
 * Routes the game's platform calls to the one active backend, falling back to the headless one if
 * none was chosen, and keeps the C runtime's random generator. Key polls, tick and calendar reads
 * and idle waits check for a close signal first and throw CloseRequested. The other calls,
 * CalendarNow among them, do not check. UseSdl and UseHeadless reset input and the music-toggle
 * handler before replacing the backend.
 */
#include "platform/platform.h"

#include <memory>

#include "platform/backend.h"
#include "platform/input/screen_keys.h"
#include "platform/present/view_notes.h"
#include "platform/system/close_signals.h"

namespace platform {
namespace {

// Owns the backend; `headless` points into it whenever it is the headless one.
std::unique_ptr<Backend> active;

// The C runtime's generator as Windows ships it: a linear congruential generator seeded with 1.
uint32_t rand_state = 1;
std::function<int()> rand_source;

// Non-null only while the headless backend is active; IsHeadless and UseHeadless read it.
HeadlessBackend* headless = nullptr;

Backend& Active() {
  // A call before any backend was chosen gets the headless one.
  if (!active) UseHeadless();
  return *active;
}

void CheckClose() {
  if (CloseSignalled()) throw CloseRequested{};
}

}  // namespace

void UseSdl() {
  // Cleared first, so IsHeadless is false once the SDL backend replaces the headless one.
  headless = nullptr;
  ResetInput();
  SetMusicToggleHandler(ToggleMusicSwitch);
  active.reset(MakeSdlBackend());
}

HeadlessBackend& UseHeadless() {
  // A second call returns the same backend without resetting input or clocks.
  if (!headless) {
    ResetInput();
    SetMusicToggleHandler(ToggleMusicSwitch);
    active.reset(MakeHeadlessBackend(&headless));
    InstallCloseSignalHandlers();
  }
  return *headless;
}

bool IsHeadless() {
  return headless != nullptr;
}

void ShutDownPlatform() {
  CloseFont();
  SetViewClock(nullptr);
  // Cleared together with the backend it points into.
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
  // The rest is noted before the backend sleeps or advances its virtual clock.
  NoteGameRests(ms);
  Active().Idle(ms);
}

int64_t CalendarNow() {
  // Skips the close check, so it still works while CloseRequested unwinds the game.
  return Active().SecondsWithoutTouch();
}

int Rand() {
  // While a source is set, rand_state does not advance.
  if (rand_source) return rand_source();
  // From the unseeded state 1 the next state is 2745024, and 2745024 >> 16 gives 41 as the first
  // draw.
  rand_state = rand_state * 214013u + 2531011u;
  return static_cast<int>((rand_state >> 16) & 0x7FFF);
}

void SeedRandForTests(uint32_t seed) {
  rand_state = seed;
}

uint32_t RandState() {
  return rand_state;
}

void SetRandState(uint32_t state) {
  rand_state = state;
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

void NoteAreaFilled(int32_t x, int32_t y, int32_t w, int32_t h) {
  // Words take a width and height, prompts two corners: a fill at (10, 20) of 30 by 40 clears
  // prompts from (10, 20) to (40, 60).
  ForgetWordsIn(x, y, w, h);
  ForgetPromptsIn(x, y, x + w, y + h);
}

void ShowNotice(const std::string& text) {
  Active().ShowNotice(text);
}

std::string NoticeShown() {
  return Active().NoticeShown();
}

bool KeepsGames() {
  return Active().KeepsGames();
}

int64_t SecondsAwaySince(int64_t saved_at) {
  return Active().SecondsAwaySince(saved_at);
}

void ShowFatalError(const std::string& title, const std::string& message) {
  Active().FatalError(title, message);
}

}  // namespace platform
