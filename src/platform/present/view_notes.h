// What the game tells the window about the picture it shows, so that the picture presented can
// say what the game's own pixels cannot: the town's surroundings where the view reaches past the
// town picture, that a wait is going on, the money the player holds and the keys he cannot pay
// for yet, the hoe picked, and where the game wrote the prompts that name keys. None of it ever
// reaches the game's surfaces, its screenshots or its captures. The town's notes hold until
// changed; the others hold for the picture on screen when they were made, and go with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/key_area.h"

namespace platform {

// The town picture's surroundings, drawn at the town picture's own scale: 8-bit pixels of the
// palette the town is shown in, with the town picture's place inside them.
struct TownSurroundings {
  std::vector<uint8_t> pixels;
  int32_t width = 0;
  int32_t height = 0;
  int32_t town_left = 0;  // where the town picture's corner lies in them
  int32_t town_top = 0;
  int32_t town_width = 0;  // the town picture's size, in the same pixels
  int32_t town_height = 0;
  int32_t drawn_width = 0;  // the size the town picture is drawn at on the screen
  int32_t drawn_height = 0;
  // The parts of the screen where a town frame shows the town (not the panel).
  std::vector<KeyArea> play_area;
};
void SetTownSurroundings(TownSurroundings surroundings);
const TownSurroundings& GetTownSurroundings();
// Where the town picture was drawn in the frame being made; the frame shows it once flipped.
void NoteTownDrawnAt(int32_t x, int32_t y);
// Whether a town frame is on screen, and where its town picture lies.
bool TownShownAt(int32_t& x, int32_t& y);

// A prompt the game wrote on the visible surface at (x, y) in its shadowed text, and a rectangle
// it filled (right and bottom outside it), which covers the prompts under it.
void NotePromptWritten(const std::string& text, int32_t x, int32_t y);
void ForgetPromptsIn(int32_t left, int32_t top, int32_t right, int32_t bottom);
struct PromptLine {
  std::string text;
  int32_t x = 0;
  int32_t y = 0;
};
std::vector<PromptLine> PromptsWritten();

// The money the player holds, for a screen that sells or charges, and a key whose purchase he
// cannot pay for yet.
void NoteMoneyShown(int32_t money);
void NoteKeyOutOfReach(int vk);
// The key of the choice made so far on the screen (the hoe picked), or 0 for none.
void NoteKeyPicked(int vk);
struct ShopNotes {
  bool money_shown = false;
  int32_t money = 0;
  std::vector<int> out_of_reach;
  int picked = 0;
};
ShopNotes CurrentShopNotes();

// A wait of about `about_ms` in which no key answers starts, with its words; and ends.
void NoteWaitStarted(const std::string& words, uint32_t about_ms);
void NoteWaitOver();
struct WaitNote {
  std::string words;
  uint64_t started_ms = 0;
  uint32_t about_ms = 0;
};
// The wait going on, if any.
bool CurrentWait(WaitNote& wait);

// The clock the presented picture is drawn by (milliseconds); the backends set it.
void SetViewClock(std::function<uint64_t()> clock);
uint64_t ViewClockMs();

}  // namespace platform
