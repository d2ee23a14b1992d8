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
constexpr int32_t kRight = 390;           // the panel's left half ends at its divider
constexpr int32_t kPanelRowTop = 574;     // the last row of the panel, under the shops' lines
constexpr int32_t kOverTownRowTop = 458;  // above the panel, left of the status tab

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
  if (vk >= VK_F1 && vk <= VK_F10) return "F" + std::to_string(vk - VK_F1 + 1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD4) return "Num " + std::to_string(vk - VK_NUMPAD0);
  if (vk == VK_N) return "N";
  return "?";
}

std::vector<KeyArea> PlaceAddedButtons(const std::vector<int>& keys, bool over_town) {
  std::vector<KeyArea> places;
  int32_t x = kLeft;
  int32_t y = over_town ? kOverTownRowTop : kPanelRowTop;
  const int32_t right = over_town ? 188 : kRight;
  for (int vk : keys) {
    const int32_t w = kGlyphRoom + LabelWidth(ButtonLabel(vk)) + 10;
    if (x + w > right && x > kLeft) {  // the row is full: the next one goes above it
      x = kLeft;
      y -= kButtonHeight + 4;
    }
    places.push_back(KeyArea{vk, x, y, w, kButtonHeight});
    x += w + kGap;
  }
  return places;
}

std::vector<std::string> QuestionLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// One line fits the frame of 460 x 96 in the middle; each further line makes it 20 pixels taller
// and a frame wider than its longest line grows to the sides.
QuestionLayout EndQuestionLayout(const EndQuestion& question) {
  const std::vector<std::string> lines = QuestionLines(question.text);
  int32_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, LabelWidth(line));
  const int32_t w = std::min(780, std::max(460, widest + 40));
  const int32_t extra = 20 * (static_cast<int32_t>(lines.size()) - 1);
  const int32_t top = 240 - extra / 2;
  return QuestionLayout{
      KeyArea{0, (800 - w) / 2, top, w, 96 + extra},
      KeyArea{question.yes_key, 290, top + 50 + extra, 96, 28},
      KeyArea{question.no_key, 414, top + 50 + extra, 96, 28},
  };
}

}  // namespace platform
