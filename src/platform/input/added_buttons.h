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
// A button's label: "Enter", "Space", "F1", "Num 0".
std::string ButtonLabel(int vk);
// Room kept at a button's left for the controller's glyph.
constexpr int32_t kGlyphRoom = 16;
// Lays buttons for `keys` out from the left: in the bottom panel's empty left part, or, over the
// town (the per-hoe screen fills the panel with her lines), just above the panel.
std::vector<KeyArea> PlaceAddedButtons(const std::vector<int>& keys, bool over_town);

struct EndQuestion;

// Where a question stands in the middle of the picture, its lines one under the other and its
// answers side by side under them.
struct QuestionLayout {
  KeyArea box;  // the frame with the words (no key)
  KeyArea yes;
  KeyArea no;
};
QuestionLayout EndQuestionLayout(const EndQuestion& question);
// The question's lines, split at '\n'.
std::vector<std::string> QuestionLines(const std::string& text);

}  // namespace platform
