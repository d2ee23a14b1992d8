#include "platform/present/input_overlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/codes.h"
#include "platform/font.h"
#include "platform/input/added_buttons.h"
#include "platform/input/input_map.h"
#include "platform/present/overlay_painter.h"
#include "platform/present/view_notes.h"

namespace platform {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kPurple = 0xFF820082;
constexpr uint32_t kButtonFace = 0xFF2A1A33;
constexpr uint32_t kButtonRim = 0xFFD8C8E8;
constexpr uint32_t kHighlight = 0xFFFFE14A;
constexpr uint32_t kReachable = 0xFF7FD8FF;
constexpr uint32_t kHover = 0xFFFFFFFF;
constexpr uint32_t kHoverFace = 0xFF4A2F5C;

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

enum class Face { Confirm, Back, Third };

// The face button in the family's own look, centred on (cx, cy): Xbox's A, B and X in their
// colours, or PlayStation's cross, circle and square.
void Glyph(const Canvas& c, Face face, PadFamily family, int32_t cx, int32_t cy) {
  const bool confirm = face == Face::Confirm;
  if (face == Face::Third) {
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

// The face button that presses `vk` where no highlight is needed: B for Space, X for N (a new
// game at the question over the title), A for the rest.
Face FaceOf(int vk) {
  if (vk == VK_N) return Face::Third;
  return vk == VK_SPACE ? Face::Back : Face::Confirm;
}

// The D-pad's cross: the highlight reaches this key.
void DpadMark(const Canvas& c, int32_t cx, int32_t cy) {
  Fill(c, cx - 2, cy - 7, 5, 15, kBlack);
  Fill(c, cx - 7, cy - 2, 15, 5, kBlack);
  Fill(c, cx - 1, cy - 6, 3, 13, kReachable);
  Fill(c, cx - 6, cy - 1, 13, 3, kReachable);
}

// The highlight: a thick bright frame between two dark lines, unmistakable on any picture.
void HighlightFrame(const Canvas& c, const KeyArea& t) {
  Rim(c, t.x - 6, t.y - 6, t.w + 12, t.h + 12, 1, kBlack);
  Rim(c, t.x - 5, t.y - 5, t.w + 10, t.h + 10, 4, kHighlight);
  Rim(c, t.x - 1, t.y - 1, t.w + 2, t.h + 2, 1, kBlack);
}

void ButtonFace(const Canvas& c, const KeyArea& t, bool hovered) {
  Fill(c, t.x, t.y, t.w, t.h, hovered ? kHoverFace : kButtonFace);
  Rim(c, t.x, t.y, t.w, t.h, hovered ? 2 : 1, hovered ? kHover : kButtonRim);
}

// A button with its label, and on a controller the glyph of the button that presses it.
void AddedButton(const Canvas& c, const InputTarget& t, bool pad, PadFamily family, bool focused,
                 bool hovered, const std::string& label) {
  ButtonFace(c, t, hovered);
  if (pad && (t.vk == VK_RETURN || t.vk == VK_SPACE || t.vk == VK_N || focused)) {
    Glyph(c, focused ? Face::Confirm : FaceOf(t.vk), family, t.x + kGlyphRoom / 2 + 2,
          t.y + t.h / 2);
    TextCentred(c, label, t.x + kGlyphRoom, t.y, t.w - kGlyphRoom, t.h, kWhite);
  } else {
    TextCentred(c, label, t.x, t.y, t.w, t.h, kWhite);
  }
}

// What answers the question on the device in use: a controller's button (its glyph beside the
// answer), the keyboard's own keys, or the mouse's click on the answer.
std::string AnswerLabel(InputDevice device, int key, int other_key, const std::string& answer) {
  if (device != InputDevice::Keyboard) return answer;
  std::string keys = ButtonLabel(key);
  if (other_key) keys += " or " + ButtonLabel(other_key);
  std::string lower = answer;
  if (!lower.empty() && lower[0] >= 'A' && lower[0] <= 'Z')
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  return keys + ": " + lower;
}

void Question(const Canvas& c, const EndQuestion& question, const std::vector<InputTarget>& targets,
              InputDevice device, PadFamily family, int hovered) {
  const QuestionLayout layout = EndQuestionLayout(question.text, question.yes_key, question.no_key);
  const KeyArea& box = layout.box;
  DimArea(c, 0, 0, c.width, c.height);
  Fill(c, box.x, box.y, box.w, box.h, kBlack);
  Rim(c, box.x, box.y, box.w, box.h, 3, kPurple);
  int32_t y = layout.first_line_y;
  for (const std::string& line : layout.lines) {
    TextCentred(c, line, box.x, y, box.w, 20, kWhite);
    y += 20;
  }
  const bool pad = device == InputDevice::Pad;
  for (size_t i = 0; i < targets.size(); ++i) {
    const InputTarget& t = targets[i];
    const bool yes = i == 0;
    ButtonFace(c, t, static_cast<int>(i) == hovered);
    const std::string label =
        AnswerLabel(device, yes ? question.yes_key : question.no_key,
                    yes ? question.other_yes_key : 0, yes ? question.yes_label : question.no_label);
    if (pad) {
      const int32_t w = kGlyphRoom + 6 + TextWidth(label);
      const int32_t left = t.x + (t.w - w) / 2;
      Glyph(c, yes ? Face::Confirm : FaceOf(question.no_key), family, left + kGlyphRoom / 2,
            t.y + t.h / 2);
      Text(c, label, left + kGlyphRoom + 6, t.y + (t.h - TextHeight()) / 2, kWhite);
    } else {
      TextCentred(c, label, t.x, t.y, t.w, t.h, kWhite);
    }
  }
}

// A key named in a line of text the game wrote: where the name starts and which key it is.
struct NamedKey {
  size_t at;
  int vk;
};

bool WordAt(const std::string& text, size_t at, const std::string& word) {
  if (text.compare(at, word.size(), word) != 0) return false;
  const auto letter = [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
  };
  const bool starts = at == 0 || !letter(text[at - 1]);
  const size_t end = at + word.size();
  return starts && (end >= text.size() || !letter(text[end]));
}

// The keys a line names, in the order it names them: "Press ENTER to go out, SPACE to quit",
// "Press Numpad 0 to Increase Time ($200)".
std::vector<NamedKey> KeysNamedIn(const std::string& text) {
  struct Spelling {
    const char* word;
    int vk;
  };
  static const Spelling kSpellings[] = {
      {"ENTER", VK_RETURN},     {"Enter", VK_RETURN},     {"SPACE", VK_SPACE},
      {"Space", VK_SPACE},      {"Numpad 0", VK_NUMPAD0}, {"Numpad 1", VK_NUMPAD1},
      {"Numpad 2", VK_NUMPAD2}, {"Numpad 3", VK_NUMPAD3}, {"Numpad 4", VK_NUMPAD4},
  };
  std::vector<NamedKey> keys;
  for (size_t at = 0; at < text.size(); ++at) {
    for (const Spelling& s : kSpellings) {
      if (WordAt(text, at, s.word)) keys.push_back({at, s.vk});
    }
  }
  return keys;
}

// On a controller, every line the game wrote that names a key the screen reads gets, at its
// left, the buttons that press those keys: B for Space, A for Enter, and the D-pad with A for a
// key the highlight reaches.
void WrittenKeyLegends(const Canvas& c, const std::vector<InputTarget>& targets, PadFamily family,
                       bool highlight) {
  const auto read = [&targets](int vk) {
    return std::any_of(targets.begin(), targets.end(),
                       [vk](const InputTarget& t) { return t.vk == vk; });
  };
  for (const PromptLine& line : PromptsWritten()) {
    int32_t right = line.x - 4;
    const int32_t cy = line.y + 7;
    std::vector<NamedKey> keys = KeysNamedIn(line.text);
    std::reverse(keys.begin(), keys.end());  // laid out from the line's start leftwards
    for (const NamedKey& key : keys) {
      if (!read(key.vk)) continue;
      const bool face = key.vk == VK_RETURN || key.vk == VK_SPACE;
      Glyph(c, FaceOf(key.vk), family, right - 9, cy);
      right -= 19;
      if (!face && highlight) {
        DpadMark(c, right - 8, cy);
        right -= 19;
      }
    }
  }
}

}  // namespace

void DrawInputOverlay(uint32_t* argb, int32_t pitch, int32_t width, int32_t height, uint64_t now_ms,
                      bool red_last) {
  if (!argb || width != 800 || height != 600) return;
  const Canvas c{argb, pitch, width, height, red_last};
  const std::vector<InputTarget> targets = CurrentTargets(now_ms);
  const InputDevice device = LastInputDevice();
  const bool pad = device == InputDevice::Pad;
  const PadFamily family = LastPadFamily();
  const int hovered = HoveredTarget(targets, now_ms);
  if (const EndQuestion* question = EndQuestionShown()) {
    Question(c, *question, targets, device, family, hovered);
    return;
  }
  const bool highlight = HighlightMode(targets);
  const int focus = pad ? FocusIndex(targets) : -1;
  // Outlines and buttons first, then every glyph over them, so that no outline cuts a badge.
  for (size_t i = 0; i < targets.size(); ++i) {
    const InputTarget& t = targets[i];
    const bool focused = static_cast<int>(i) == focus;
    if (focused) HighlightFrame(c, t);
    if (t.added) {
      // The keyboard's player reads the game's own prompts; a pointer or a pad needs buttons.
      if (device == InputDevice::Keyboard) continue;
      AddedButton(c, t, pad, family, focused, static_cast<int>(i) == hovered, ButtonLabel(t.vk));
    } else if (static_cast<int>(i) == hovered) {
      Rim(c, t.x - 3, t.y - 3, t.w + 6, t.h + 6, 2, kBlack);
      Rim(c, t.x - 2, t.y - 2, t.w + 4, t.h + 4, 2, kHover);
    } else if (pad && highlight && !focused && t.vk != VK_RETURN && t.vk != VK_SPACE) {
      Rim(c, t.x - 2, t.y - 2, t.w + 4, t.h + 4, 1, kReachable);
    }
  }
  if (!pad) return;
  for (size_t i = 0; i < targets.size(); ++i) {
    const InputTarget& t = targets[i];
    if (t.added) continue;
    const bool face = t.vk == VK_RETURN || t.vk == VK_SPACE;
    const bool focused = static_cast<int>(i) == focus;
    if (face || focused) {
      Glyph(c, focused ? Face::Confirm : FaceOf(t.vk), family, t.x + t.w - 2, t.y + 2);
    }
  }
  WrittenKeyLegends(c, targets, family, highlight);
}

bool InputOverlayEmpty(uint64_t now_ms) {
  if (EndQuestionShown()) return false;
  const InputDevice device = LastInputDevice();
  if (device == InputDevice::Keyboard) return true;  // its player reads the game's own prompts
  const std::vector<InputTarget> targets = CurrentTargets(now_ms);
  if (device == InputDevice::Pad) return targets.empty();
  if (HoveredTarget(targets, now_ms) >= 0) return false;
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
  mix(static_cast<uint64_t>(HoveredTarget(targets, now_ms) + 2) << 16);
  mix(InputOverlayGeneration());
  mix(static_cast<uint64_t>(LastInputDevice()) * 7 + static_cast<uint64_t>(LastPadFamily()));
  if (LastInputDevice() == InputDevice::Pad) {
    // The legends follow the lines written.
    for (const PromptLine& line : PromptsWritten()) {
      for (char ch : line.text) mix(static_cast<uint8_t>(ch));
      mix(static_cast<uint64_t>(line.x) << 32 | static_cast<uint32_t>(line.y));
    }
  }
  return hash;
}

}  // namespace platform
