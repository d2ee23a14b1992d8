// Where the pictures draw their key caps. The picture generator writes keycaps.txt beside the
// pictures, one cap a line: "PICTURE KEY X Y W H" in the picture's own pixels, KEY spelled as in
// replay scripts (a digit cap counts as its keypad key). Clicks, taps and the pad's prompts find
// the caps through it; without it the keyboard still plays the whole game.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/input/key_area.h"

namespace platform {

struct KeyCap {
  std::string picture;  // the file name, as the game loads it
  KeyArea area;
};

// Reads a whole key cap list. On a damaged line returns false, with `error` naming the line, and
// leaves `caps` empty: a list that is wrong in one place may be wrong in others.
bool ParseKeycaps(std::istream& input, std::vector<KeyCap>& caps, std::string& error);

// The caps of keycaps.txt in the working directory, read at the first call. A missing or damaged
// file gives no caps and one line on stderr.
const std::vector<KeyCap>& GameKeycaps();
// Tests put their own list in place of the file's; nullptr goes back to the file.
void UseKeycapsForTests(const std::vector<KeyCap>* caps);

// Whether two picture names are the same file (Windows file names ignore case).
bool SamePictureName(const std::string& a, const std::string& b);

}  // namespace platform
