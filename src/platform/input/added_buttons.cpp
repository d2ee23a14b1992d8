#include "platform/input/added_buttons.h"

#include <algorithm>

#include "platform/codes.h"
#include "platform/font.h"
#include "platform/input/input_map.h"

namespace platform {
namespace {

constexpr int32_t kButtonHeight = 20;
constexpr int32_t kGap = 6;
constexpr int32_t kLeft = 8;
constexpr int32_t kRight = 390;        // the panel's left half ends at its divider
constexpr int32_t kPanelRowTop = 574;  // the last row of the panel, under the shops' lines
// Over a town frame the hoe's lines fill the panel's left half and the player's figures stand at
// 450 in its right half: the buttons go right of the figures, whose longest line ends before 600.
constexpr int32_t kTownLeft = 620;
constexpr int32_t kTownRight = 792;

int32_t LabelWidth(const std::string& label) {
  const int32_t measured = TextWidth(label);
  return measured > 0 ? measured : 8 * static_cast<int32_t>(label.size());
}

}  // namespace

const std::vector<int>& ButtonKeysInOrder() {
  static const std::vector<int> keys = {
      VK_RETURN, VK_SPACE, VK_F1,  VK_F2,      VK_F3,      VK_F4,      VK_F5,      VK_F6,     VK_F7,
      VK_F8,     VK_F9,    VK_F10, VK_NUMPAD0, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4};
  return keys;
}

std::string ButtonLabel(int vk) {
  if (vk == VK_RETURN) return "Enter";
  if (vk == VK_SPACE) return "Space";
  if (vk == VK_ESCAPE) return "Esc";
  if (vk >= VK_F1 && vk <= VK_F10) return "F" + std::to_string(vk - VK_F1 + 1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD4) return "Num " + std::to_string(vk - VK_NUMPAD0);
  if (vk == VK_N) return "N";
  return "?";
}

std::vector<KeyArea> PlaceAddedButtons(const std::vector<int>& keys, bool over_town) {
  std::vector<KeyArea> places;
  const int32_t left = over_town ? kTownLeft : kLeft;
  const int32_t right = over_town ? kTownRight : kRight;
  int32_t x = left;
  int32_t y = kPanelRowTop;
  for (int vk : keys) {
    const int32_t w = kGlyphRoom + LabelWidth(ButtonLabel(vk)) + 10;
    if (x + w > right && x > left) {  // the row is full: the next one goes above it
      x = left;
      y -= kButtonHeight + 4;
    }
    places.push_back(KeyArea{vk, x, y, w, kButtonHeight});
    x += w + kGap;
  }
  return places;
}

QuestionLayout EndQuestionLayout(const std::string& text, int yes_key, int no_key) {
  constexpr int32_t kWidest = 740;  // the picture, less a margin
  constexpr int32_t kLineStep = 20;
  constexpr int32_t kAnswerW = 170;
  constexpr int32_t kAnswerH = 28;
  QuestionLayout layout;
  // Words to lines, each as long as fits; a '\n' always starts a new line.
  size_t paragraph = 0;
  while (paragraph <= text.size()) {
    size_t paragraph_end = text.find('\n', paragraph);
    if (paragraph_end == std::string::npos) paragraph_end = text.size();
    std::string line;
    size_t at = paragraph;
    while (at <= paragraph_end) {
      size_t end = text.find(' ', at);
      if (end == std::string::npos || end > paragraph_end) end = paragraph_end;
      const std::string word = text.substr(at, end - at);
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && LabelWidth(longer) > kWidest - 40) {
        layout.lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      at = end + 1;
    }
    layout.lines.push_back(line);
    paragraph = paragraph_end + 1;
  }
  int32_t widest = 0;
  for (const std::string& l : layout.lines) widest = std::max(widest, LabelWidth(l));
  const int32_t w = std::min(kWidest, std::max(460, widest + 40));
  const int32_t h = 76 + kLineStep * static_cast<int32_t>(layout.lines.size());
  const int32_t x = (800 - w) / 2;
  const int32_t y = 300 - h / 2 - 12;
  layout.box = KeyArea{0, x, y, w, h};
  layout.first_line_y = y + 12;
  const int32_t answers_y = y + h - kAnswerH - 18;
  layout.yes = KeyArea{yes_key, 400 - 5 - kAnswerW, answers_y, kAnswerW, kAnswerH};
  layout.no = KeyArea{no_key, 400 + 5, answers_y, kAnswerW, kAnswerH};
  return layout;
}

}  // namespace platform
