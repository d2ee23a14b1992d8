#include "engine/picture_name.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One panel fill or text written over the flipped picture.
struct PanelStep {
  bool text = false;
  Rect area{};  // a fill's rectangle; a text's position and size
  uint8_t value = 0;
  std::string characters;
  uint64_t glyphs = 0;
};

bool SameStep(const PanelStep& a, const PanelStep& b) {
  return a.text == b.text && a.area.left == b.area.left && a.area.top == b.area.top &&
         a.area.right == b.area.right && a.area.bottom == b.area.bottom && a.value == b.value &&
         a.characters == b.characters && a.glyphs == b.glyphs;
}

// How the picture on the visible surface was made, as far as it is known.
struct Making {
  bool known = false;
  uint64_t composition = 0;
  std::vector<PanelStep> steps;
  uint64_t name = 0;
};

Making current;
Making previous;  // the last picture fully known when a flip replaced it
uint64_t names = 0;

// The current picture's name: the previous one's when it was made the very same way.
uint64_t Name() {
  bool same = current.known && previous.known && current.composition == previous.composition &&
              current.steps.size() == previous.steps.size();
  for (size_t i = 0; same && i < current.steps.size(); ++i) {
    same = SameStep(current.steps[i], previous.steps[i]);
  }
  current.name = same ? previous.name : ++names;
  return current.name;
}

uint64_t AddStep(PanelStep step) {
  if (!current.known) return current.name = ++names;
  current.steps.push_back(std::move(step));
  return Name();
}

}  // namespace

uint64_t NamePictureAfterFlip(uint64_t composition) {
  if (current.known) std::swap(previous, current);
  current.known = true;
  current.composition = composition;
  current.steps.clear();
  return Name();
}

uint64_t NamePictureAfterFill(const Rect& area, uint8_t value) {
  PanelStep step;
  step.area = area;
  step.value = value;
  return AddStep(std::move(step));
}

uint64_t NamePictureAfterText(const std::string& text, int32_t x, int32_t y, uint8_t index,
                              int32_t width, int32_t height, uint64_t glyphs) {
  PanelStep step;
  step.text = true;
  step.area = Rect{x, y, width, height};
  step.value = index;
  step.characters = text;
  step.glyphs = glyphs;
  return AddStep(std::move(step));
}

bool VisiblePictureIsComposition(uint64_t composition, Rect& area) {
  if (!current.known || current.composition != composition) return false;
  area = Rect{0, 0, 0, 0};
  bool first = true;
  for (const PanelStep& step : current.steps) {
    const Rect drawn = step.text
                           ? Rect{step.area.left, step.area.top, step.area.left + step.area.right,
                                  step.area.top + step.area.bottom}
                           : step.area;
    if (drawn.left >= drawn.right || drawn.top >= drawn.bottom) continue;
    if (first) {
      area = drawn;
      first = false;
      continue;
    }
    area.left = std::min(area.left, drawn.left);
    area.top = std::min(area.top, drawn.top);
    area.right = std::max(area.right, drawn.right);
    area.bottom = std::max(area.bottom, drawn.bottom);
  }
  return true;
}

uint64_t NameUnknownPicture() {
  current.known = false;
  return current.name = ++names;
}
