// The services the game takes from its operating system: keyboard, clocks, random numbers,
// window messages, music, cursor, notices and the kept game. Two backends stand behind these
// functions: a real SDL2 window and a headless one for tests. This is the one header the game
// includes: it declares what platform.cpp defines and brings in the rooms the game also uses
// directly (key codes, the visible surface, what the game notes for the picture presented, text,
// files, the input map, the screen's words, the touch pad, the system's turn). It includes
// nothing from SDL; only src/platform does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/codes.h"
#include "platform/files/data_files.h"
#include "platform/files/executable_path.h"
#include "platform/files/plain_file.h"
#include "platform/files/png_writer.h"
#include "platform/font.h"
#include "platform/input/input_map.h"
#include "platform/input/screen_words.h"
#include "platform/input/touch_pad.h"
#include "platform/present/display_source.h"
#include "platform/present/view_notes.h"
#include "platform/saves/keeper.h"
#include "platform/saves/kept_store.h"
#include "platform/system/system_turn.h"
#include "platform/system/terminal_text.h"

namespace platform {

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
// Time64 without the close check, for what is done while the game closes (keeping it).
int64_t CalendarNow();
// The game has nothing to do for up to `ms` milliseconds: a real backend sleeps (leaving the
// last millisecond to spinning), the headless one advances its virtual clock.
void Idle(uint32_t ms);

// ---- C runtime rand: 0..32767, never seeded, so every run replays the same draws. ----
int Rand();
void SeedRandForTests(uint32_t seed);
// The generator's whole state, kept with a game so that a continued game draws what it would
// have drawn without the break.
uint32_t RandState();
void SetRandState(uint32_t state);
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

// ---- What the engine writes on the visible surface ----
// Every fill of the visible surface: the words and prompts noted under it are gone.
void NoteAreaFilled(int32_t x, int32_t y, int32_t w, int32_t h);

// ---- Notices: a line over the picture for a few seconds, like F12's. ----
void ShowNotice(const std::string& text);
// The notice over the picture now, "" when none.
std::string NoticeShown();

// ---- The kept game (saves/: where it is stored, and when it is written) ----
// Whether this run keeps the game at all: the real game does; the headless backend only when
// its driver asks (the replay tool does when CORVELLAN_SAVE_DIR is set).
bool KeepsGames();
// Seconds of wall-clock time since `saved_at` (Time64 seconds); a clock set back counts as none.
// The headless backend's clock is virtual: it gives the time away its driver set (0 by default).
int64_t SecondsAwaySince(int64_t saved_at);

// ---- Start-up failure: stderr, and a message box when there is a display. ----
void ShowFatalError(const std::string& title, const std::string& message);

}  // namespace platform
