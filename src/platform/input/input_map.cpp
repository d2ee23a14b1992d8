/*
 * All functions here share one InputState. Pad buttons, stick moves and pointer clicks become
 * virtual key presses, and the game reads them through SyntheticKeyDown. Two things keep a key
 * down: a hold count, raised on press and lowered on release, and a latch that stays active until
 * the game has polled it and kLeastHoldMs has passed. NoteKeyPolled records which keys the game's
 * loops poll, and those records decide the clickable and focusable targets that CurrentTargets
 * returns. NoteShownPicture must be called for each picture to spend latches and clear poll
 * records. Changes the overlay shows bump generation, and ResetInput restores defaults while
 * keeping the music handler.
 */
#include "platform/input/input_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/codes.h"
#include "platform/input/added_buttons.h"
#include "platform/input/keycaps.h"
#include "platform/input/screen_keys.h"
#include "platform/input/screen_words.h"
#include "platform/system/system_turn.h"

namespace platform {
namespace {

constexpr int kHeadings = 4;

// active means a press is pending, seen means a poll has already reported it down, and at is when
// it was pressed.
struct Latch {
  bool active = false;
  bool seen = false;
  uint64_t at = 0;
};

struct Pad {
  bool down[static_cast<int>(PadButton::Count)] = {};
  int holds[static_cast<int>(PadButton::Count)] = {};  // the key each button holds, or 0
  int stick_x = 0;
  int stick_y = 0;
  // Each heading is pushed or not on its own, and stick_holds keeps the key that push holds, or 0.
  bool stick_pushed[kHeadings] = {};
  int stick_holds[kHeadings] = {};
};

struct InputState {
  int holds[256] = {};
  Latch latches[256];
  Pad pads[kMaxPads];
  InputDevice device = InputDevice::Keyboard;
  PadFamily family = PadFamily::Xbox;
  std::string picture;
  std::optional<EndQuestion> question;
  // Bitsets of the 256 keys, four 64-bit words each: keys polled in the game loop's current pass
  // and in its previous pass.
  uint64_t polled_now[4] = {};
  uint64_t polled_before[4] = {};
  uint64_t last_poll_ms = 0;
  bool polled_ever = false;
  bool has_focus = false;
  KeyArea focus;
  int32_t pointer_x = 0;
  int32_t pointer_y = 0;
  uint64_t pointer_moved_ms = 0;
  bool pointer_moved = false;
  // Bumped by Changed whenever anything the overlay draws may differ, so a drawer can compare
  // values to tell whether to redraw.
  uint64_t generation = 1;
  uint64_t screens_shown = 0;
  // The largest time reported so far, so InputClockMs never goes back.
  uint64_t latest_ms = 0;
  std::function<void()> music_toggle;
};

InputState state;
// Counts on through ResetInput: a note made for an earlier picture never holds for a later one.
uint64_t pictures_shown = 0;

void Changed() {
  ++state.generation;
}

void UseDevice(InputDevice device) {
  if (state.device != device) Changed();
  state.device = device;
}

void Saw(uint64_t now_ms) {
  if (now_ms > state.latest_ms) state.latest_ms = now_ms;
}

void Hold(int vk, uint64_t now_ms) {
  ++state.holds[vk & 0xFF];
  // The latch is set as well as the count, so a press released before the game ever polls is still
  // reported down once.
  state.latches[vk & 0xFF] = Latch{true, false, now_ms};
}

void Unhold(int vk) {
  int& holds = state.holds[vk & 0xFF];
  // Never goes below zero, even on a release without a matching hold. The latch set by Hold is
  // left alone.
  if (holds > 0) --holds;
}

bool Polled(int vk) {
  const int key = vk & 0xFF;
  const uint64_t bit = uint64_t{1} << (key & 63);
  // Checks both passes, so a key polled once per pass still counts just after a new pass begins.
  return ((state.polled_now[key >> 6] | state.polled_before[key >> 6]) & bit) != 0;
}

// Whether the game's key loops polled lately: their keys are still read.
bool Recent(uint64_t now_ms) {
  // False before any poll or once kPollsForgottenMs have passed since the last one; CurrentTargets
  // and KeysRead are then empty.
  return state.polled_ever && now_ms <= state.last_poll_ms + kPollsForgottenMs;
}

// `area` grown about its middle to at least `side` x `side`.
KeyArea GrownTo(const KeyArea& area, int32_t side) {
  KeyArea grown = area;
  if (grown.w < side) {
    // A 10-wide area at x=100 grown to 44 moves to x=83 and becomes 44 wide; an odd difference
    // puts the extra pixel on the right.
    grown.x -= (side - grown.w) / 2;
    grown.w = side;
  }
  if (grown.h < side) {
    grown.y -= (side - grown.h) / 2;
    grown.h = side;
  }
  return grown;
}

int ArrowOf(Heading heading) {
  switch (heading) {
    case Heading::Up:
      return VK_UP;
    case Heading::Down:
      return VK_DOWN;
    case Heading::Left:
      return VK_LEFT;
    case Heading::Right:
      return VK_RIGHT;
  }
  return 0;
}

// A direction pressed on the D-pad or the stick: the highlight moves where there is one,
// otherwise the arrow is held. Returns the key held, or 0.
int DirectionPressed(Heading heading, uint64_t now_ms) {
  // Returning 0 holds nothing, so a matching release unholds nothing.
  if (state.question) return 0;  // only A and B answer it
  const std::vector<InputTarget> targets = CurrentTargets(now_ms);
  if (HighlightMode(targets)) {
    const int to = NearestTarget(targets, FocusIndex(targets), heading);
    if (to >= 0) {
      state.focus = targets[static_cast<size_t>(to)];
      state.has_focus = true;
      Changed();
    }
    return 0;
  }
  const int vk = ArrowOf(heading);
  Hold(vk, now_ms);
  return vk;
}

// The shoulders step through the targets in reading order.
void FocusStep(int step, uint64_t now_ms) {
  const std::vector<InputTarget> targets = CurrentTargets(now_ms);
  if (!HighlightMode(targets)) return;
  const int count = static_cast<int>(targets.size());
  // The index wraps both ways: with 5 targets and focus 0, a step of -1 gives (0-1+5)%5 = 4.
  // Highlight mode implies at least one target, so count is never zero.
  const int to = (FocusIndex(targets) + step + count) % count;
  state.focus = targets[static_cast<size_t>(to)];
  state.has_focus = true;
  Changed();
}

int ButtonPressed(PadButton button, uint64_t now_ms) {
  if (state.question) {
    // The question's box says A: yes, B: no, and nothing else answers it on a controller.
    const int vk = button == PadButton::A   ? state.question->yes_key
                   : button == PadButton::B ? state.question->no_key
                                            : 0;
    if (vk) Hold(vk, now_ms);
    // Y still flips the music during the question but holds no key.
    if (button == PadButton::Y && state.music_toggle) state.music_toggle();
    return vk;
  }
  switch (button) {
    case PadButton::A: {
      const std::vector<InputTarget> targets = CurrentTargets(now_ms);
      const int focus = HighlightMode(targets) ? FocusIndex(targets) : -1;
      // A presses the focused target's key, or Enter when there is no highlight.
      const int vk = focus >= 0 ? targets[static_cast<size_t>(focus)].vk : VK_RETURN;
      Hold(vk, now_ms);
      return vk;
    }
    case PadButton::Start:
      Hold(VK_RETURN, now_ms);
      return VK_RETURN;
    case PadButton::X:  // "new game" at the question over the title; nothing else reads N
      Hold(VK_N, now_ms);
      return VK_N;
    case PadButton::B:
      Hold(VK_SPACE, now_ms);
      return VK_SPACE;
    case PadButton::Back:
      Hold(VK_ESCAPE, now_ms);
      return VK_ESCAPE;
    case PadButton::Y:
      if (state.music_toggle) state.music_toggle();
      return 0;
    case PadButton::LeftShoulder:
      FocusStep(-1, now_ms);
      return 0;
    case PadButton::RightShoulder:
      FocusStep(1, now_ms);
      return 0;
    case PadButton::DpadUp:
      return DirectionPressed(Heading::Up, now_ms);
    case PadButton::DpadDown:
      return DirectionPressed(Heading::Down, now_ms);
    case PadButton::DpadLeft:
      return DirectionPressed(Heading::Left, now_ms);
    case PadButton::DpadRight:
      return DirectionPressed(Heading::Right, now_ms);
    default:
      return 0;
  }
}

void StickHeading(Pad& pad, Heading heading, int along, uint64_t now_ms) {
  const int index = static_cast<int>(heading);
  bool& pushed = pad.stick_pushed[index];
  // A heading becomes pushed once along exceeds kStickPress and becomes unpushed only when along
  // drops below kStickRelease; values in between change nothing.
  if (!pushed && along > kStickPress) {
    pushed = true;
    UseDevice(InputDevice::Pad);
    pad.stick_holds[index] = DirectionPressed(heading, now_ms);
  } else if (pushed && along < kStickRelease) {
    pushed = false;
    if (pad.stick_holds[index]) Unhold(pad.stick_holds[index]);
    pad.stick_holds[index] = 0;
  }
}

// Sorts caps into reading order: rows from the top (caps whose tops lie within a few pixels
// share a row), each row from the left.
void ReadingOrder(std::vector<InputTarget>& targets) {
  // Caps at y 100, 104 and 110 form rows of {100, 104} and {110}, because each row is measured
  // from its first cap (110-100 = 10 > 8).
  std::stable_sort(targets.begin(), targets.end(),
                   [](const InputTarget& a, const InputTarget& b) { return a.y < b.y; });
  size_t row = 0;
  while (row < targets.size()) {
    size_t end = row + 1;
    while (end < targets.size() && targets[end].y - targets[row].y <= 8) ++end;
    std::stable_sort(targets.begin() + static_cast<ptrdiff_t>(row),
                     targets.begin() + static_cast<ptrdiff_t>(end),
                     [](const InputTarget& a, const InputTarget& b) { return a.x < b.x; });
    row = end;
  }
}

}  // namespace

void PadButtonChanged(int pad_number, PadButton button, bool down, uint64_t now_ms) {
  Saw(now_ms);
  const int index = static_cast<int>(button);
  if (index < 0 || index >= static_cast<int>(PadButton::Count)) return;
  // Any number, negative ones included, maps to a slot, so different numbers may share one pad.
  Pad& pad = state.pads[std::abs(pad_number) % kMaxPads];
  UseDevice(InputDevice::Pad);
  // Reports of an unchanged state are ignored, so a repeated down report never holds a key twice.
  if (pad.down[index] == down) return;
  pad.down[index] = down;
  if (down) {
    // Records the key this button held, so its release unholds that key even if the screen has
    // changed since.
    pad.holds[index] = ButtonPressed(button, now_ms);
  } else {
    if (pad.holds[index]) Unhold(pad.holds[index]);
    pad.holds[index] = 0;
  }
}

void PadStickMoved(int pad_number, StickAxis axis, int value, uint64_t now_ms) {
  Saw(now_ms);
  Pad& pad = state.pads[std::abs(pad_number) % kMaxPads];
  value = std::clamp(value, -32768, 32767);
  if (axis == StickAxis::LeftX) {
    pad.stick_x = value;
    StickHeading(pad, Heading::Right, value, now_ms);
    // One axis drives two headings: a positive value pushes right and a negative one pushes left.
    StickHeading(pad, Heading::Left, -value, now_ms);
  } else {
    pad.stick_y = value;  // down is positive, as SDL reports it
    StickHeading(pad, Heading::Down, value, now_ms);
    StickHeading(pad, Heading::Up, -value, now_ms);
  }
}

// Every button is released and the stick centred first, so keys this pad held are unheld before
// its slot is cleared.
void PadRemoved(int pad_number, uint64_t now_ms) {
  const int number = std::abs(pad_number) % kMaxPads;
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
    PadButtonChanged(number, static_cast<PadButton>(b), false, now_ms);
  }
  PadStickMoved(number, StickAxis::LeftX, 0, now_ms);
  PadStickMoved(number, StickAxis::LeftY, 0, now_ms);
  state.pads[number] = Pad();
}

void PadFamilyInUse(PadFamily family) {
  if (state.family != family) Changed();
  state.family = family;
}

void PointerMoved(int32_t x, int32_t y, uint64_t now_ms) {
  Saw(now_ms);
  UseDevice(InputDevice::Pointer);
  state.pointer_x = x;
  state.pointer_y = y;
  state.pointer_moved_ms = now_ms;
  state.pointer_moved = true;
}

bool PointerClicked(int32_t x, int32_t y, uint64_t now_ms, int32_t reach) {
  PointerMoved(x, y, now_ms);
  std::vector<KeyArea> areas;
  for (const InputTarget& target : CurrentTargets(now_ms)) areas.push_back(target);
  // Keys written in the picture's text count only without a question and while the game polls
  // recently.
  if (!state.question && Recent(now_ms)) {
    for (const KeyArea& area : WrittenKeyAreas(Polled)) areas.push_back(area);
  }
  const KeyArea* hit = nullptr;
  // An exact hit wins, and the first area in order is taken.
  for (const KeyArea& area : areas) {
    if (area.Contains(x, y)) {
      hit = &area;
      break;
    }
  }
  int64_t nearest = INT64_MAX;
  // Otherwise the nearest area whose finger-grown box contains the point wins, by squared distance
  // to the real area's edge: 3 px left and 4 px below scores 25.
  for (size_t i = 0; !hit && i < areas.size(); ++i) {
    const KeyArea& area = areas[i];
    const KeyArea reached = GrownTo(area, reach);
    if (!reached.Contains(x, y)) continue;
    const int64_t dx = std::max<int64_t>({0, area.x - x, x - (area.x + area.w - 1)});
    const int64_t dy = std::max<int64_t>({0, area.y - y, y - (area.y + area.h - 1)});
    if (dx * dx + dy * dy < nearest) {
      nearest = dx * dx + dy * dy;
      hit = &areas[i];
    }
  }
  if (!hit) return false;
  // A click is a press and a release at once: the latch alone keeps it down long enough.
  state.latches[hit->vk & 0xFF] = Latch{true, false, now_ms};
  return true;
}

bool WindowToGamePixels(int window_w, int window_h, double x, double y, int32_t& game_x,
                        int32_t& game_y) {
  constexpr double kWidth = 800;
  constexpr double kHeight = 600;
  if (window_w <= 0 || window_h <= 0) return false;
  double shown_w = window_w;
  double shown_h = window_h;
  // A window wider than 4:3 gets bars at its sides: for 1600x900, shown_w is 1200 with 200 px each
  // side, and window x 800 maps to (800-200)*800/1200 = 400.
  if (static_cast<int64_t>(window_w) * 3 > static_cast<int64_t>(window_h) * 4) {
    shown_w = window_h * kWidth / kHeight;
  } else {
    shown_h = window_w * kHeight / kWidth;
  }
  const double px = std::floor((x - (window_w - shown_w) / 2) * kWidth / shown_w);
  const double py = std::floor((y - (window_h - shown_h) / 2) * kHeight / shown_h);
  if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) return false;
  game_x = static_cast<int32_t>(px);
  game_y = static_cast<int32_t>(py);
  return true;
}

void KeyboardUsed() {
  UseDevice(InputDevice::Keyboard);
}

void NoteShownPicture(const std::string& file) {
  ForgetWrittenTexts();
  // A whole picture has just been read and drawn: a piece of work of its own for a system that
  // must answer its user meanwhile (a browser), before the picture is shown.
  if (!file.empty()) LetSystemRespond();
  ++pictures_shown;
  // What the last screen read says nothing about the next one, and a short press made for it
  // is spent: one it has seen must not also act on the screen after it, nor one it never read
  // (a click during the fight's banner) on the next visit. Between two town frames only the
  // presses seen are spent, so a tap that came after the frame's polls walks in the next one.
  const bool another_town_frame = file.empty() && state.picture.empty();
  if (another_town_frame) {
    NoteScreenDrawn();
  } else {
    NoteNewScreen();
  }
  for (Latch& latch : state.latches) {
    // Between town frames only latches already seen are spent; any other picture spends them all.
    if (latch.seen || !another_town_frame) latch.active = false;
  }
  std::fill(std::begin(state.polled_now), std::end(state.polled_now), 0);
  std::fill(std::begin(state.polled_before), std::end(state.polled_before), 0);
  // A town frame keeps the picture, the focus and the generation as they were.
  if (another_town_frame) return;
  ++state.screens_shown;
  state.picture = file;
  state.has_focus = false;  // a screen opened, or opened again
  Changed();
}

const std::string& ShownPicture() {
  return state.picture;
}

uint64_t ShownPictureCount() {
  return pictures_shown;
}

uint64_t ScreensShown() {
  return state.screens_shown;
}

void ShowEndQuestion(const EndQuestion* question) {
  // Returns with no change when the shown question already equals the new one, or when both are
  // absent.
  if (question ? state.question == *question : !state.question) return;
  if (question) {
    state.question = *question;
  } else {
    state.question.reset();
  }
  state.has_focus = false;
  Changed();
}

const EndQuestion* EndQuestionShown() {
  return state.question ? &*state.question : nullptr;
}

void SetMusicToggleHandler(std::function<void()> handler) {
  state.music_toggle = std::move(handler);
}

bool SyntheticKeyDown(int vk, uint64_t now_ms) {
  const int key = vk & 0xFF;
  Latch& latch = state.latches[key];
  if (latch.active) {
    // The first poll to find the latch marks it seen and reports down. Later polls keep reporting
    // down until one arrives at least kLeastHoldMs after the press, which ends the latch unless a
    // hold remains.
    if (latch.seen && now_ms >= latch.at + kLeastHoldMs) {
      latch.active = false;
    } else {
      latch.seen = true;
    }
  }
  return state.holds[key] > 0 || latch.active;
}

void NoteKeyPolled(int vk, uint64_t now_ms) {
  Saw(now_ms);
  const int key = vk & 0xFF;
  // After a long silence the old poll records are dropped, so the previous screen's keys do not
  // linger.
  if (!state.polled_ever || now_ms > state.last_poll_ms + kPollsForgottenMs) {
    std::fill(std::begin(state.polled_now), std::end(state.polled_now), 0);
    std::fill(std::begin(state.polled_before), std::end(state.polled_before), 0);
  }
  NoteScreenKeyPolled(vk);
  state.polled_ever = true;
  state.last_poll_ms = now_ms;
  const uint64_t bit = uint64_t{1} << (key & 63);
  // Polling a key twice means the loop wrapped around, so the current pass becomes the previous
  // one and a new pass starts empty.
  if (state.polled_now[key >> 6] & bit) {  // a second poll: the loop started another pass
    std::copy(std::begin(state.polled_now), std::end(state.polled_now),
              std::begin(state.polled_before));
    std::fill(std::begin(state.polled_now), std::end(state.polled_now), 0);
  }
  state.polled_now[key >> 6] |= bit;
}

InputDevice LastInputDevice() {
  return state.device;
}

PadFamily LastPadFamily() {
  return state.family;
}

const char* InputDeviceName(InputDevice device) {
  switch (device) {
    case InputDevice::Keyboard:
      return "keyboard";
    case InputDevice::Pad:
      return "pad";
    case InputDevice::Pointer:
      return "pointer";
  }
  return "keyboard";
}

std::vector<InputTarget> CurrentTargets(uint64_t now_ms) {
  std::vector<InputTarget> targets;
  // While a question is shown, its two answers are the only targets, whatever the game polls.
  if (state.question) {
    const QuestionLayout layout =
        EndQuestionLayout(state.question->text, state.question->yes_key, state.question->no_key);
    targets.push_back(InputTarget{layout.yes, true});
    targets.push_back(InputTarget{layout.no, true});
    return targets;
  }
  if (!Recent(now_ms)) return targets;
  std::vector<int> capped;
  if (!state.picture.empty()) {
    for (const KeyCap& cap : GameKeycaps()) {
      // A cap becomes a target only if the game polls its key and the cap belongs to the picture
      // on screen.
      if (!Polled(cap.area.vk) || !SamePictureName(cap.picture, state.picture)) continue;
      targets.push_back(InputTarget{cap.area, false});
      capped.push_back(cap.area.vk);
    }
    ReadingOrder(targets);
  }
  std::vector<int> uncapped;
  // Polled keys with no cap get added buttons, laid out for the town when no picture is shown.
  for (int vk : ButtonKeysInOrder()) {
    if (Polled(vk) && std::find(capped.begin(), capped.end(), vk) == capped.end()) {
      uncapped.push_back(vk);
    }
  }
  for (const KeyArea& place : PlaceAddedButtons(uncapped, state.picture.empty())) {
    targets.push_back(InputTarget{place, true});
  }
  return targets;
}

std::vector<int> KeysRead(uint64_t now_ms) {
  return Recent(now_ms) ? ScreenKeys() : std::vector<int>();
}

bool HighlightMode(const std::vector<InputTarget>& targets) {
  return std::any_of(targets.begin(), targets.end(), [](const InputTarget& target) {
    // With only Enter and Space there is nothing to highlight, and A simply presses Enter.
    return target.vk != VK_RETURN && target.vk != VK_SPACE;
  });
}

int FocusIndex(const std::vector<InputTarget>& targets) {
  if (!HighlightMode(targets)) return -1;
  if (state.has_focus) {
    for (size_t i = 0; i < targets.size(); ++i) {
      const KeyArea& area = targets[i];
      // Focus is matched by equal area, and falls back to the first target when the focused one is
      // gone.
      if (area == state.focus) return static_cast<int>(i);
    }
  }
  return 0;
}

int NearestTarget(const std::vector<InputTarget>& targets, int from, Heading heading) {
  // An out-of-range start gives -1 for no targets, or 0 otherwise.
  if (from < 0 || from >= static_cast<int>(targets.size())) return targets.empty() ? -1 : 0;
  const InputTarget& origin = targets[static_cast<size_t>(from)];
  // Doubled centres: an area at x=10 with w=5 has a doubled centre of 25, so no half pixels arise.
  const int64_t ox = 2 * origin.x + origin.w;  // centres, doubled to stay whole
  const int64_t oy = 2 * origin.y + origin.h;
  int best = from;
  int64_t best_score = INT64_MAX;
  for (size_t i = 0; i < targets.size(); ++i) {
    const InputTarget& t = targets[i];
    const int64_t dx = 2 * t.x + t.w - ox;
    const int64_t dy = 2 * t.y + t.h - oy;
    int64_t along = 0;
    int64_t across = 0;
    switch (heading) {
      case Heading::Up:
        along = -dy, across = dx;
        break;
      case Heading::Down:
        along = dy, across = dx;
        break;
      case Heading::Left:
        along = -dx, across = dy;
        break;
      case Heading::Right:
        along = dx, across = dy;
        break;
    }
    // Only targets strictly ahead count; if there are none, best stays at from.
    if (along <= 0) continue;
    // Straight ahead counts most: a target off to the side is farther than it looks.
    const int64_t score = along + 3 * std::abs(across);
    // A target 20 ahead and 10 aside scores 50, so one 45 straight ahead wins.
    if (score < best_score) {
      best_score = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool PointerShouldShow(uint64_t now_ms) {
  // The pointer shows only within 2000 ms of its last move, and only while there are targets.
  if (!state.pointer_moved || now_ms >= state.pointer_moved_ms + 2000) return false;
  return !CurrentTargets(now_ms).empty();
}

int HoveredTarget(const std::vector<InputTarget>& targets, uint64_t now_ms) {
  // Hovering counts only when the pointer was the last device used.
  if (state.device != InputDevice::Pointer || !PointerShouldShow(now_ms)) return -1;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].Contains(state.pointer_x, state.pointer_y)) return static_cast<int>(i);
  }
  return -1;
}

uint64_t InputClockMs() {
  return state.latest_ms;
}

uint64_t InputOverlayGeneration() {
  return state.generation;
}

void ResetInput() {
  ForgetScreenKeys();
  // The music handler survives the reset. pictures_shown lives outside the state, so it keeps
  // counting.
  std::function<void()> toggle = std::move(state.music_toggle);
  state = InputState();
  state.music_toggle = std::move(toggle);
}

}  // namespace platform
