// Where the presented picture adds things to click: small buttons for the keys a screen reads
// but whose picture draws no cap for them (the per-hoe screen's and the crack market's Enter and
// Space), and the end question with its two answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ButtonPlace {
  int vk = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

// The keys that may get an added button, in the order they are laid out.
const std::vector<int>& ButtonKeysInOrder();
// A button's label: "Enter", "Space", "F1", "Num 0".
std::string ButtonLabel(int vk);
// Room kept at a button's left for the controller's glyph.
constexpr int32_t kGlyphRoom = 16;
// Lays buttons for `keys` out from the left: in the bottom panel's empty left part, or, over the
// town (the per-hoe screen fills the panel with her lines), just above the panel.
std::vector<ButtonPlace> PlaceAddedButtons(const std::vector<int>& keys, bool over_town);

struct QuestionLayout {
  ButtonPlace box;
  ButtonPlace yes;  // presses RETURN
  ButtonPlace no;   // presses SPACE
};
const QuestionLayout& EndQuestionLayout();
// The question's own words.
extern const char* const kEndQuestionText;

}  // namespace platform
