#include "platform/present/input_overlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/codes.h"
#include "platform/font.h"
#include "platform/input/added_buttons.h"
#include "platform/input/input_map.h"
#include "platform/present/overlay_painter.h"

namespace platform {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kPurple = 0xFF820082;
constexpr uint32_t kButtonFace = 0xFF2A1A33;
constexpr uint32_t kButtonRim = 0xFFD8C8E8;
constexpr uint32_t kHighlight = 0xFFFFD23C;
constexpr uint32_t kReachable = 0xFF7FD8FF;

// Text in the game's font with its shadow a pixel right and down; returns its width.
int32_t Text(const Canvas& c, const std::string& text, int32_t x, int32_t y, uint32_t colour) {
  TextMask mask;
  if (!RenderText(text, mask)) return 0;
  ShadowedText(c, mask, x, y, colour);
  return mask.width;
}

int32_t TextHeight() {
  TextMask mask;
  return RenderText("Ag", mask) ? mask.height : 12;
}

void TextCentred(const Canvas& c, const std::string& text, int32_t x, int32_t y, int32_t w,
                 int32_t h, uint32_t colour) {
  const int32_t tw = TextWidth(text);
  Text(c, text, x + (w - tw) / 2, y + (h - TextHeight()) / 2, colour);
}

void Disc(const Canvas& c, int32_t cx, int32_t cy, int32_t r, uint32_t colour) {
  for (int32_t j = -r; j <= r; ++j)
    for (int32_t i = -r; i <= r; ++i)
      if (i * i + j * j <= r * r + r) c.Put(cx + i, cy + j, colour);
}

void Ring(const Canvas& c, int32_t cx, int32_t cy, int32_t r, int32_t inner, uint32_t colour) {
  for (int32_t j = -r; j <= r; ++j)
    for (int32_t i = -r; i <= r; ++i) {
      const int32_t d = i * i + j * j;
      if (d <= r * r + r && d >= inner * inner - inner) c.Put(cx + i, cy + j, colour);
    }
}

// The face button that presses `vk` in the family's own look, centred on (cx, cy): Xbox letters
// in their colours, or PlayStation's cross, circle and square.
void Glyph(const Canvas& c, int vk, PadFamily family, int32_t cx, int32_t cy) {
  const bool confirm = vk != VK_SPACE;  // A (or cross) for everything but Space, which is B
  if (vk == VK_N) {                     // X, or the square
    Disc(c, cx, cy, 8, family == PadFamily::PlayStation ? 0xFF1C1C24 : 0xFF2F6FD8);
    Ring(c, cx, cy, 8, 8, kWhite);
    if (family == PadFamily::PlayStation) {
      Rim(c, cx - 4, cy - 4, 9, 9, 2, 0xFFF08CD0);
    } else {
      Text(c, "X", cx - TextWidth("X") / 2, cy - TextHeight() / 2, kWhite);
    }
    return;
  }
  if (family == PadFamily::PlayStation) {
    Disc(c, cx, cy, 8, 0xFF1C1C24);
    Ring(c, cx, cy, 8, 8, kWhite);
    if (confirm) {
      for (int32_t k = -5; k <= 4; ++k) {  // two strokes of a 2 x 2 brush
        for (int32_t t = 0; t < 4; ++t) {
          c.Put(cx + k + (t & 1), cy + k + (t >> 1), 0xFF8FB4FF);
          c.Put(cx + k + (t & 1), cy - k - 1 + (t >> 1), 0xFF8FB4FF);
        }
      }
    } else {
      Ring(c, cx, cy, 5, 3, 0xFFFF6F6F);
    }
    return;
  }
  Disc(c, cx, cy, 8, confirm ? 0xFF3CA842 : 0xFFD8382E);
  Ring(c, cx, cy, 8, 8, kWhite);
  const std::string letter = confirm ? "A" : "B";
  Text(c, letter, cx - TextWidth(letter) / 2, cy - TextHeight() / 2, kWhite);
}

void AddedButton(const Canvas& c, const InputTarget& t, bool pad, PadFamily family, bool focused,
                 const std::string& label) {
  Fill(c, t.x, t.y, t.w, t.h, kButtonFace);
  Rim(c, t.x, t.y, t.w, t.h, 1, kButtonRim);
  if (pad && (t.vk == VK_RETURN || t.vk == VK_SPACE || t.vk == VK_N || focused)) {
    const int glyph = t.vk == VK_SPACE || t.vk == VK_N ? t.vk : VK_RETURN;
    Glyph(c, glyph, family, t.x + kGlyphRoom / 2 + 2, t.y + t.h / 2);
    TextCentred(c, label, t.x + kGlyphRoom, t.y, t.w - kGlyphRoom, t.h, kWhite);
  } else {
    TextCentred(c, label, t.x, t.y, t.w, t.h, kWhite);
  }
}

void Question(const Canvas& c, const EndQuestion& question, const std::vector<InputTarget>& targets,
              bool pad, PadFamily family) {
  const KeyArea box = EndQuestionLayout(question).box;
  DimArea(c, 0, 0, c.width, c.height);
  Fill(c, box.x, box.y, box.w, box.h, kBlack);
  Rim(c, box.x, box.y, box.w, box.h, 3, kPurple);
  int32_t line_top = box.y + 12;
  for (const std::string& line : QuestionLines(question.text)) {
    TextCentred(c, line, box.x, line_top, box.w, 20, kWhite);
    line_top += 20;
  }
  const int focus = pad ? FocusIndex(targets) : -1;
  for (size_t i = 0; i < targets.size(); ++i) {
    const InputTarget& t = targets[i];
    const bool focused = static_cast<int>(i) == focus;
    if (focused) Rim(c, t.x - 3, t.y - 3, t.w + 6, t.h + 6, 2, kHighlight);
    AddedButton(c, t, pad, family, focused,
                t.vk == question.yes_key ? question.yes_label : question.no_label);
  }
}

// The upgrade screen writes a line for each keypad key it reads ("Press Numpad 0 to ..."), one
// every 20 pixels from (300, 500); a controller reaches those keys through their caps, so each
// line written gets the D-pad and the confirm glyph beside it.
constexpr int32_t kKeypadLinesX = 300;
constexpr int32_t kKeypadLinesY = 500;
constexpr int32_t kKeypadLineStep = 20;

bool TextWrittenAt(const Canvas& c, int32_t x, int32_t y) {
  const uint32_t ground = c.Get(x - 4, y + 6);
  int32_t differing = 0;
  for (int32_t j = y; j < y + 12 && j < c.height; ++j)
    for (int32_t i = x; i < x + 48 && i < c.width; ++i) differing += c.Get(i, j) != ground;
  return differing >= 12;
}

void DpadMark(const Canvas& c, int32_t cx, int32_t cy) {
  Fill(c, cx - 2, cy - 7, 5, 15, kBlack);
  Fill(c, cx - 7, cy - 2, 15, 5, kBlack);
  Fill(c, cx - 1, cy - 6, 3, 13, kReachable);
  Fill(c, cx - 6, cy - 1, 13, 3, kReachable);
}

void KeypadLineLegends(const Canvas& c, const std::vector<InputTarget>& targets, PadFamily family) {
  for (const InputTarget& t : targets) {
    if (t.added || t.vk < VK_NUMPAD0 || t.vk > VK_NUMPAD4) continue;
    const int32_t y = kKeypadLinesY + (t.vk - VK_NUMPAD0) * kKeypadLineStep;
    if (!TextWrittenAt(c, kKeypadLinesX, y)) continue;
    DpadMark(c, kKeypadLinesX - 32, y + 7);
    Glyph(c, VK_RETURN, family, kKeypadLinesX - 13, y + 7);
  }
}

}  // namespace

void DrawInputOverlay(uint32_t* argb, int32_t pitch, int32_t width, int32_t height, uint64_t now_ms,
                      bool red_last) {
  if (!argb || width != 800 || height != 600) return;
  const Canvas c{argb, pitch, width, height, red_last};
  const std::vector<InputTarget> targets = CurrentTargets(now_ms);
  const bool pad = LastInputDevice() == InputDevice::Pad;
  const PadFamily family = LastPadFamily();
  if (const EndQuestion* question = EndQuestionShown()) {
    Question(c, *question, targets, pad, family);
    return;
  }
  const bool highlight = HighlightMode(targets);
  const int focus = FocusIndex(targets);
  for (size_t i = 0; i < targets.size(); ++i) {
    const InputTarget& t = targets[i];
    const bool focused = pad && static_cast<int>(i) == focus;
    if (focused) Rim(c, t.x - 3, t.y - 3, t.w + 6, t.h + 6, 2, kHighlight);  // under the glyph
    if (t.added) {
      // The keyboard's player reads the game's own prompts; a pointer or a pad needs buttons.
      if (LastInputDevice() == InputDevice::Keyboard) continue;
      AddedButton(c, t, pad, family, focused, ButtonLabel(t.vk));
    } else if (pad) {
      const bool face = t.vk == VK_RETURN || t.vk == VK_SPACE;
      if (highlight && !face) Rim(c, t.x - 2, t.y - 2, t.w + 4, t.h + 4, 1, kReachable);
      if (face || focused) Glyph(c, face ? t.vk : VK_RETURN, family, t.x + t.w - 2, t.y + 2);
    }
  }
  if (pad && highlight) KeypadLineLegends(c, targets, family);
}

bool InputOverlayEmpty(uint64_t now_ms) {
  if (EndQuestionShown()) return false;
  const InputDevice device = LastInputDevice();
  if (device == InputDevice::Keyboard) return true;  // its player reads the game's own prompts
  const std::vector<InputTarget> targets = CurrentTargets(now_ms);
  if (device == InputDevice::Pad) return targets.empty();
  return std::none_of(targets.begin(), targets.end(), [](const InputTarget& t) { return t.added; });
}

uint64_t InputOverlayFingerprint(uint64_t now_ms) {
  uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
  const std::vector<InputTarget> targets = CurrentTargets(now_ms);
  for (const InputTarget& t : targets) {
    mix(static_cast<uint64_t>(t.vk));
    mix(static_cast<uint64_t>(t.x) << 32 | static_cast<uint32_t>(t.y));
  }
  mix(static_cast<uint64_t>(FocusIndex(targets) + 1));
  mix(InputOverlayGeneration());
  mix(static_cast<uint64_t>(LastInputDevice()) * 7 + static_cast<uint64_t>(LastPadFamily()));
  return hash;
}

}  // namespace platform
