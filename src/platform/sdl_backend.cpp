// The real window: SDL2 video, keyboard, ticks and audio.
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <deque>
#include <string>

#include "platform/audio/music_player.h"
#include "platform/backend.h"
#include "platform/input/input_map.h"
#include "platform/input/scripted_pad.h"
#include "platform/input/sdl_input.h"
#include "platform/input/sdl_keyboard.h"
#include "platform/platform.h"
#include "platform/present/present_trace.h"
#include "platform/present/sdl_presenter.h"
#include "platform/present/view_notes.h"
#include "platform/saves/keeper.h"
#include "platform/settings/settings_store.h"
#include "platform/system/close_signals.h"
#include "platform/system/event_wait.h"
#include "platform/system/leaving.h"
#include "platform/system/message_box.h"
#include "platform/system/monotonic_clock.h"

namespace platform {
namespace {

class SdlBackend final : public Backend {
 public:
  SdlBackend() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SdlDevices::SetHints();
    SetViewClock([] { return static_cast<uint64_t>(SDL_GetTicks64()); });
    LetSystemRespond();  // the program's set-up so far, and SDL's, are each a piece of work
    video_ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
    LetSystemRespond();
    if (!video_ok_) {
      std::fprintf(stderr, "corvellan: cannot start SDL video: %s\n", SDL_GetError());
    } else if (OnlyInvisibleVideo()) {
      std::fprintf(stderr,
                   "corvellan: no display to open the window on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY leads to one)\n");
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      video_ok_ = false;
    }
    if (video_ok_) devices_.Start();
    LetSystemRespond();
    InstallCloseSignalHandlers();
    settings_ = LoadSettings();
    LetSystemRespond();
  }

  ~SdlBackend() override {
    music_.Stop();
    devices_.Stop();
    RememberWindowSize();
    if (settings_changed_) SaveSettings(settings_);
    presenter_.Close();
    SDL_Quit();
    WritePresentTrace();
  }

  int16_t KeyState(int vk) override {
    // A key polled a second time means the game's key loop has started another pass: that is
    // the moment to show what it drew and sleep until something happens.
    if (NotePoll(vk)) WaitForInput();
    const uint64_t now = SDL_GetTicks64();
    NoteKeyPolled(vk, now);
    if (SyntheticKeyDown(vk, now)) return static_cast<int16_t>(0x8000);
    return KeyboardHolds(vk) || TakePress(vk) ? static_cast<int16_t>(0x8000) : 0;
  }

  uint32_t Ticks() override { return clock_.Ticks(); }

  int64_t Seconds() override { return static_cast<int64_t>(std::time(nullptr)); }
  int64_t SecondsWithoutTouch() override { return Seconds(); }

  // Sleeps through the wait but its last fraction of a millisecond, which the caller spins
  // through, so the next frame starts on its tick. Showing the picture takes part of the wait,
  // not extra time on top of it.
  void Idle(uint32_t ms) override {
    ClearPolls();
    ForgetPresses();
    const uint32_t start = clock_.Ticks();
    if (ms > 1) Service();
    // A game kept at this moment is written after the picture is shown, in the frame's own rest.
    WriteWaitingKeptGame();
    const uint32_t spent = clock_.Ticks() - start;
    // The last fraction of a millisecond is spun only while pictures change: a still picture
    // gains nothing from a frame that starts on the dot, and the spinning would be most of what
    // standing in the town costs.
    const int64_t margin = presented_since_last_look_ ? kSpinMarginNs : 0;
    if (spent < ms) NoteLateWake(clock_.SleepUntilTick(ms - spent, margin));
  }

  bool CreateWindow(const char* title) override {
    if (!video_ok_) return false;
    LetSystemRespond();
    const bool opened = presenter_.Open(title, settings_);
    if (opened) WatchForLeaving(presenter_.Window(), RunKeepNowHandler);
    LetSystemRespond();
    return opened;
  }

  void Post(Message message) override { queue_.push_back(message); }

  Message Peek() override {
    Service();
    if (queue_.empty()) return WM_NONE;
    Message message = queue_.front();
    queue_.pop_front();
    return message;
  }

  void ShowCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

  // The music starts once the first picture is on screen: reading the file and opening the
  // audio device take their time, and the title should not wait for them.
  void PlayMusic(const std::string& file) override {
    music_file_ = file;
    music_wanted_ = true;
    StartMusicWhenShown();
  }
  void StopMusic() override {
    music_wanted_ = false;
    music_.Stop();
  }
  bool MusicPlaying() override { return music_wanted_; }

  void ToggleMusicSwitch() override {
    settings_.music = !settings_.music;
    if (!settings_.music) {
      music_.Stop();
    } else {
      StartMusicWhenShown();
    }
    presenter_.ShowNotice(settings_.music ? "Music on" : "Music off", "music");
    SaveSettings(settings_);
  }
  bool MusicSwitchedOn() override { return settings_.music; }

  // Long enough to be read on a picture that appears as the game starts.
  void ShowNotice(const std::string& text) override { presenter_.ShowNotice(text, "game", 6000); }
  std::string NoticeShown() override { return presenter_.NoticeShown(); }

  bool KeepsGames() override { return true; }
  int64_t SecondsAwaySince(int64_t saved_at) override {
    const int64_t now = Seconds();
    return now > saved_at ? now - saved_at : 0;
  }

  void FatalError(const std::string& title, const std::string& message) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    if (video_ok_) {
      ShowErrorBox(title, message, presenter_.Window());
    }
  }

 private:
  // With no X or Wayland display, SDL falls back to drivers that draw nowhere: the game would
  // run unseen, waiting for keys nobody can press. Asked for by name, they are the user's choice.
  static bool OnlyInvisibleVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_getenv("SDL_VIDEODRIVER")) return false;
    return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
  }

  // Window events, then the picture if it changed.
  void Service() {
    ServiceScriptedPad();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    devices_.CatchUpSticks();
    devices_.UpdatePointer();
    // Some systems report each picture drawn into the window as an exposure of it (Wine's
    // Direct3D does): a whole picture drawn since the last look has repainted the window
    // already, and drawing again for that exposure would draw for ever. A picture of which only
    // the changed rows were drawn has not.
    if (exposed_ && !(presented_since_last_look_ && presenter_.LastPresentWasWhole())) {
      presenter_.Invalidate();
    }
    exposed_ = false;
    presented_since_last_look_ = presenter_.PresentIfChanged(GetDisplaySource());
    if (presented_since_last_look_) picture_shown_ = true;
    StartMusicWhenShown();
  }

  void StartMusicWhenShown() {
    if (music_wanted_ && settings_.music && picture_shown_ && !music_.Playing()) {
      music_.Play(music_file_);
    }
  }

  // The game waits for a key: show its picture, then sleep until an event, the next moment the
  // picture must change by itself (a notice going), or the end of a slice (LongestQuietWaitMs).
  void WaitForInput() {
    ForgetSeenPresses();
    Service();
    uint32_t timeout = LongestQuietWaitMs();
    const uint32_t notice = presenter_.MsUntilNoticeGoes();
    if (notice < timeout) timeout = notice;
    SDL_Event event;
    if (WaitForEvent(event, timeout)) HandleEvent(event);
    Service();
  }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        SignalClose();
        break;
      case SDL_KEYDOWN:
        NoteKeyboardEvent(event.key);
        if (!event.key.repeat) {
          HandleKeyDown(event.key.keysym);
          NotePress(GameKeyOf(event.key.keysym.scancode));
        }
        break;
      case SDL_KEYUP:
        NoteKeyboardEvent(event.key);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          exposed_ = true;
        } else {
          presenter_.Invalidate();
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RememberWindowSize();
        }
        break;
      default:
        break;
    }
    devices_.HandleEvent(event);
  }

  // The keys the platform takes for itself, on every screen: the game never sees them.
  void HandleKeyDown(const SDL_Keysym& key) {
    const bool alt = key.mod & KMOD_ALT;
    if (key.sym == SDLK_RETURN && alt) {
      RememberWindowSize();
      settings_.fullscreen =
          presenter_.ToggleFullscreen(settings_.window_width, settings_.window_height);
      SaveSettings(settings_);
      settings_changed_ = false;
    } else if (key.sym == SDLK_F12) {
      presenter_.SaveScreenshot();
    } else if (key.sym == SDLK_m && !(key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
      ToggleMusicSwitch();
    }
  }

  // An ordinary window's size, kept for the next time the game opens a window.
  void RememberWindowSize() {
    int width = 0;
    int height = 0;
    if (!presenter_.OrdinaryWindowSize(width, height)) return;
    if (width == settings_.window_width && height == settings_.window_height) return;
    settings_.window_width = width;
    settings_.window_height = height;
    settings_changed_ = true;
  }

  bool NotePoll(int vk) {
    const int key = vk & 0xFF;
    const uint64_t bit = uint64_t{1} << (key & 63);
    uint64_t& word = polled_[key >> 6];
    if (word & bit) {
      ClearPolls();
      polled_[key >> 6] |= bit;
      return true;
    }
    word |= bit;
    return false;
  }

  void ClearPolls() { polled_[0] = polled_[1] = polled_[2] = polled_[3] = 0; }

  // A key pressed counts as down for the whole pass of the game's key loop (or the frame) in
  // which the game first polls it, even if it is up again by then: a busy page or system can
  // hand the game a press and its release together, and a loop that polls the keys' state
  // would never see that key down. A pass can begin before the press is polled (a loop waiting
  // for the key that opened it to be let go, then asking for the next one): the press waits
  // for its key's poll. A press is spent once that pass has ended, by a town frame's rest, and
  // by a new screen, which was not shown when it was made.
  void NotePress(int vk) {
    if (vk <= 0) return;
    ForgetPressesOfOtherScreens();
    pressed_[(vk & 0xFF) >> 6] |= uint64_t{1} << (vk & 63);
  }
  bool TakePress(int vk) {
    ForgetPressesOfOtherScreens();
    const int word = (vk & 0xFF) >> 6;
    const uint64_t bit = uint64_t{1} << (vk & 63);
    if (pressed_[word] & bit) {
      pressed_[word] &= ~bit;
      seen_[word] |= bit;
    }
    return (seen_[word] & bit) != 0;
  }
  void ForgetSeenPresses() { seen_[0] = seen_[1] = seen_[2] = seen_[3] = 0; }
  void ForgetPresses() {
    ForgetSeenPresses();
    pressed_[0] = pressed_[1] = pressed_[2] = pressed_[3] = 0;
  }
  void ForgetPressesOfOtherScreens() {
    if (press_screen_ == ScreensShown()) return;
    press_screen_ = ScreensShown();
    ForgetPresses();
  }

  bool video_ok_ = false;
  bool presented_since_last_look_ = false;
  bool exposed_ = false;
  MachineSettings settings_;
  bool settings_changed_ = false;
  std::string music_file_;
  bool music_wanted_ = false;
  bool picture_shown_ = false;
  MonotonicClock clock_;
  uint64_t polled_[4] = {};
  uint64_t pressed_[4] = {};  // pressed, not yet polled
  uint64_t seen_[4] = {};     // pressed and polled in the pass under way
  uint64_t press_screen_ = 0;
  std::deque<Message> queue_;
  SdlPresenter presenter_;
  MusicPlayer music_;
  SdlDevices devices_;
};

}  // namespace

Backend* MakeSdlBackend() {
  return new SdlBackend();
}

}  // namespace platform
