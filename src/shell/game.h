// The shell: process entry, message loop, start-up with its intro pictures, and shut-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/bitmap_image.h"
#include "engine/sprite.h"

extern BitmapImage title_image;
extern BitmapImage page_image;
extern Sprite town_sprite;
extern Sprite player_sprite;
extern Sprite obstacle_sprite;
extern Sprite hoe_sprites[10];
extern bool waiting_for_key;
extern std::ofstream debug_log;
// Creates the empty debug.txt in the working directory (the game's data folder by then).
void OpenDebugLog();

// The WAVE the game loops from start to end. Only the game itself carries the music; the replay
// tool and the tests run without it.
struct MusicTrack {
  const uint8_t* wave = nullptr;
  size_t size = 0;
};

// Runs the whole game on the active platform backend; returns the process exit code.
int GameMain(const MusicTrack& music = {});
bool InitGame();
void ShowIntroPicture(const char* file, BitmapImage* image, int key);
bool ShutDownGame();
// Checks that every file the game reads is present and usable; on failure reports which one
// (stderr and a message box) and returns false.
bool CheckStartupFiles();
// Moves into the game's data folder when the working directory does not hold the game's files.
void EnterDataDirectory(const char* argv0);
