// The shell: process entry, message loop, start-up with its intro pictures, and shut-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/bitmap_image.h"
#include "model/kept_game.h"

extern BitmapImage title_image;
extern BitmapImage page_image;
extern std::ofstream debug_log;
// Creates the empty debug.txt in the working directory (the game's data folder by then).
void OpenDebugLog();

// The recording the game loops from start to end, an Ogg Vorbis file in the data folder. Only
// the game itself plays it; the replay tool and the tests run without it.
struct MusicTrack {
  std::string file;
};

// Runs the whole game on the active platform backend; returns the process exit code.
int GameMain(const MusicTrack& music = {});
bool InitGame();
void ShowIntroPicture(const char* file, BitmapImage* image, int key);
// The two halves of ShowIntroPicture: the picture drawn, and the wait for its key.
void DrawIntroPicture(const char* file, BitmapImage* image);
void WaitForIntroKey(int key);
bool ShutDownGame();
// Checks that every file the game reads is present and usable; on failure reports which one
// (stderr and a message box) and returns false.
bool CheckStartupFiles();
// A kept game the start offers to continue, with a line to say when it is the save before a
// damaged one.
struct KeptOffer {
  bool found = false;
  KeptGame game;
  std::string note;
};
// Takes the one-copy lock and reads the kept game: whether this run keeps the game (town/
// keeping.h), and what it offers. Says on the first picture what stops it keeping the game.
KeptOffer PrepareKeeping();
// Asks over the picture shown whether to continue the offered game: Enter (A, a click on
// "Continue") continues, N (X, "New game") does not, any other key does nothing.
bool AskToContinue(const KeptOffer& offer);

// Moves into the game's data folder when the working directory does not hold the game's files.
void EnterDataDirectory(const char* argv0);
