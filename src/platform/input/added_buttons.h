// Where the presented picture adds things to click: small buttons for the keys a screen reads
// but whose picture draws no cap for them (the per-hoe screen's and the crack market's Enter and
// Space), and the end question with its two answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/key_area.h"

namespace platform {

// The keys that may get an added button, in the order they are laid out.
const std::vector<int>& ButtonKeysInOrder();
// A button's label: "Enter", "Space", "Esc", "F1", "Num 0".
std::string ButtonLabel(int vk);
// Room kept at a button's left for the controller's glyph.
constexpr int32_t kGlyphRoom = 16;
// Lays buttons for `keys` out from the left in the bottom panel's last row: in its empty left
// part, or, over the town (the per-hoe screen fills the left half with her lines), at the right
// of its right half, beside the player's figures.
std::vector<KeyArea> PlaceAddedButtons(const std::vector<int>& keys, bool over_town);

// Where the end question stands in the middle of the picture: its words, in as many lines as
// they need, and under them its answers side by side, wide enough for the keys that answer.
struct QuestionLayout {
  KeyArea box;  // the frame with the words (no key)
  std::vector<std::string> lines;
  int32_t first_line_y = 0;
  KeyArea yes;
  KeyArea no;
};
QuestionLayout EndQuestionLayout(const std::string& text, int yes_key, int no_key);

}  // namespace platform
