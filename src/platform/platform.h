// The services the game takes from its operating system: keyboard, clocks, random numbers,
// window messages, music, cursor, text rasterising and presentation of the visible surface.
// Two backends stand behind these functions: a real SDL2 window and a headless one for tests.
// This header includes nothing from SDL; only src/platform does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

// Virtual-key codes of the keys the game reads, with their Windows values.
enum VirtualKey : int {
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_NUMPAD0 = 0x60,
  VK_NUMPAD1 = 0x61,
  VK_NUMPAD2 = 0x62,
  VK_NUMPAD3 = 0x63,
  VK_NUMPAD4 = 0x64,
  VK_F1 = 0x70,
  VK_F2 = 0x71,
  VK_F3 = 0x72,
  VK_F4 = 0x73,
  VK_F5 = 0x74,
  VK_F6 = 0x75,
  VK_F7 = 0x76,
  VK_F8 = 0x77,
  VK_F9 = 0x78,
  VK_F10 = 0x79,
  VK_F12 = 0x7B,
  VK_M = 0x4D,  // the music switch, taken by the platform: the game never reads it
};

// Window messages the game posts and takes.
enum Message : int { WM_NONE = 0, WM_DESTROY = 0x0002, WM_QUIT = 0x0012 };

// Thrown out of any clock read, key poll or idle wait once the player closed the window or the
// process got SIGINT or SIGTERM. The shell catches it and runs the normal shut-down, so that the
// game's busy loops (which take no messages) cannot keep a close request waiting.
struct CloseRequested {};

// ---- Backend selection: exactly one is active per process. ----
struct HeadlessBackend;
void UseSdl();
HeadlessBackend& UseHeadless();
bool IsHeadless();
void ShutDownPlatform();

// ---- Keyboard ----
// Bit 0x8000 is set while the key is down, as GetAsyncKeyState reports it.
int16_t GetAsyncKeyState(int vk);

// ---- Clocks ----
uint32_t GetTickCount();  // milliseconds, wraps at 2^32
int64_t Time64();         // calendar seconds
double DiffTime64(int64_t later, int64_t earlier);
// The game has nothing to do for up to `ms` milliseconds: a real backend sleeps (leaving the
// last millisecond to spinning), the headless one advances its virtual clock.
void Idle(uint32_t ms);
// Long work done at once (the start-up's checks) calls this between its pieces: where the
// system cannot answer its user while the game works (a browser's page), it gets a turn once
// the game has kept it waiting for a while; elsewhere it does nothing.
void LetSystemRespond();

// ---- C runtime rand: 0..32767, never seeded, so every run replays the same draws. ----
int Rand();
void SeedRandForTests(uint32_t seed);
// While set, Rand() returns what the source returns (tests script the draws with it).
void SetRandSource(std::function<int()> source);

// ---- Window and messages ----
bool CreateGameWindow(const char* title);
void PostGameMessage(Message message);
// Takes at most one queued message; never waits. Returns WM_NONE when none was queued.
Message PeekGameMessage();
void ShowCursor(bool show);

// ---- Music: an Ogg Vorbis file played in a loop, asynchronously. ----
// Starts the music, unless the player has switched it off; then it starts when switched on.
void PlayMusicLoop(const std::string& file);
void StopMusic();
// Whether the game wants its music (between PlayMusicLoop and StopMusic).
bool MusicPlaying();
// The player's music switch (M, a controller's Y, the web page's button): turns the music off
// or on at any moment, says "Music off" or "Music on" over the picture for a while and is
// remembered for the next run.
void ToggleMusicSwitch();
bool MusicSwitchedOn();

// ---- Presentation ----
// The visible 8-bit surface and its palette (256 entries of r, g, b, flags). The engine keeps
// this record up to date (after a flip the pixel pointer may change). `generation` names the
// picture: it takes a new value after every change of the visible pixels or palette, except that
// a picture made exactly as the one before it may get that one's value again; `drawn` counts
// every drawing, a repeat of the same picture too. Backends present lazily when the game waits
// and the generation moved.
struct DisplaySource {
  const uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  int32_t width = 0;
  int32_t height = 0;
  const uint8_t* palette_rgbx = nullptr;  // 256 x 4 bytes
  uint64_t generation = 0;
  uint64_t drawn = 0;
};
void SetDisplaySource(const DisplaySource* source);
const DisplaySource* GetDisplaySource();
// The visible surface through its palette as 0xFFRRGGBB pixels (empty before a display exists).
std::vector<uint32_t> VisibleSurfaceArgb(int32_t* width, int32_t* height);

// ---- Text: the game's proportional font, rendered without anti-aliasing. ----
struct TextMask {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bits;  // width * height, 1 where the glyphs cover the pixel
};
// Opens the font file at `point_size`; returns false (after one line on stderr) when it cannot.
bool OpenFont(const std::string& path, int point_size);
bool RenderText(const std::string& text, TextMask& mask);
int32_t TextWidth(const std::string& text);
void CloseFont();
bool FontOpen();

// ---- Text for the terminal the game was started from (--version, --help) ----
// Writes `text` to standard error when `error` is set, else to standard output. A windowed
// Windows program has no console of its own: it joins the one it was started from first.
void WriteToTerminal(const std::string& text, bool error);

// ---- Start-up failure: stderr, and a message box when there is a display. ----
void ShowFatalError(const std::string& title, const std::string& message);

// ---- Files: PNG output used by captures, tools and screenshots. ----
bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<uint32_t>& rgba);  // 0xAARRGGBB per pixel, row-major
// The bytes WritePng writes, in memory.
std::vector<uint8_t> EncodePng(int32_t width, int32_t height, const std::vector<uint32_t>& rgba);
// The same with the alpha byte kept (icons).
bool WritePngWithAlpha(const std::string& path, int32_t width, int32_t height,
                       const std::vector<uint32_t>& argb);
std::vector<uint8_t> EncodePngWithAlpha(int32_t width, int32_t height,
                                        const std::vector<uint32_t>& argb);

}  // namespace platform
