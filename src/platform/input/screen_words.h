// What the screen shown says to the player in words: the lines its picture prints about its keys
// and choices (prompts.txt, which the picture generator writes beside keycaps.txt, "PICTURE TEXT"
// a line), and the texts the game has written over the picture since it was drawn. A page that
// shows the picture too small to read writes them out, and a tap on a written prompt ("Press
// Enter to sell 1 crack rock.") presses the key it names.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "platform/input/key_area.h"

namespace platform {

struct PicturePrompt {
  std::string picture;  // the file name, as the game loads it
  std::string text;
};

// Reads a whole prompt list. On a damaged line returns false, with `error` naming the line, and
// leaves `prompts` empty.
bool ParsePicturePrompts(std::istream& input, std::vector<PicturePrompt>& prompts,
                         std::string& error);
// The prompts of prompts.txt in the working directory, read at the first call. A missing or
// damaged file gives none and one line on stderr.
const std::vector<PicturePrompt>& GamePicturePrompts();
// Tests put their own list in place of the file's; nullptr goes back to the file.
void UsePicturePromptsForTests(const std::vector<PicturePrompt>* prompts);

// A text the game wrote on the visible surface, its box in game pixels.
struct WrittenText {
  std::string text;
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

// Called by the engine for every text it writes on the visible surface. A text written again a
// pixel off (its shadow) or over an older one counts once.
void NoteTextWritten(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h);
// A fill of the visible surface (NoteAreaFilled): the texts under it are gone, and a fill of the
// whole surface covers the picture's own prompts too.
void ForgetWordsIn(int32_t x, int32_t y, int32_t w, int32_t h);
// A new picture, or a town frame, replaces everything written.
void ForgetWrittenTexts();
const std::vector<WrittenText>& WrittenTexts();

// The screen's words: the texts written over the picture, in reading order (what the game has
// to say now: her figures, her prices), then the picture's own prompts while it is not covered.
std::vector<std::string> ScreenLines(const std::string& picture);

// Where the written texts name a key that `read` says the screen reads: "Press ENTER to go out,
// SPACE to quit" gives Enter over its first part and Space over the rest.
std::vector<KeyArea> WrittenKeyAreas(const std::function<bool(int vk)>& read);

}  // namespace platform
