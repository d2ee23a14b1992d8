// Every device the player may hold, turned into the key presses the game reads through
// GetAsyncKeyState. A controller's D-pad and left stick are the arrows, A and Start are Enter,
// B is Space and Back is Escape; a click or a tap on a key cap of the picture shown, on a button
// added beside the game's own prompts, or on the end question's answers presses that key. On a
// screen that reads more keys than Enter and Space, the D-pad moves a highlight from target to
// target and A presses the highlighted one. Both backends feed this one map: SDL from its events,
// the headless one from replay scripts, so tests play through the real mapping.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/key_area.h"

namespace platform {

enum class PadButton : int {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
enum class StickAxis { LeftX, LeftY };
enum class InputDevice { Keyboard, Pad, Pointer };
enum class PadFamily { Xbox, PlayStation };
enum class Heading { Up, Down, Left, Right };

// Something on screen that presses its key when clicked.
struct InputTarget : KeyArea {
  bool added = false;  // a button the presented picture adds, not a cap of the picture
};

// A question the game asks over the picture (before it ends, or whether to continue a kept
// game), in the game's own words ('\n' starts a line), and the keys that answer it: the platform
// shows it with a button for each answer, and a click or a tap on one presses its key. The
// buttons name, for the device in use, what answers: the keyboard's keys, or a controller's
// button for each key.
struct EndQuestion {
  std::string text;
  int yes_key = 0;
  int no_key = 0;
  int other_yes_key = 0;  // a second key of the keyboard that says yes too, or 0
  std::string yes_label = "Yes";
  std::string no_label = "No";
  bool operator==(const EndQuestion&) const = default;
};

// A synthetic press stays down until a poll has seen it and this long has passed, so a loop
// without edge detection sees even the shortest click; once seen, it also ends when the picture
// changes, so that it never acts on the screen after the one it was meant for.
constexpr uint64_t kLeastHoldMs = 20;
// Keys not polled for this long are no longer read by anything: their targets go. A waiting key
// loop sleeps until an event or the end of a slice (LongestQuietWaitMs, event_wait.h) between
// two passes, so this must be longer than such a rest, or the targets would come and go while
// the screen waits.
constexpr uint64_t kPollsForgottenMs = 1000;
// The stick counts as pushed beyond kStickPress and as let go below kStickRelease.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 10000;
// How many controllers the map keeps apart.
constexpr int kMaxPads = 8;

// ---- Devices ----
void PadButtonChanged(int pad, PadButton button, bool down, uint64_t now_ms);
void PadStickMoved(int pad, StickAxis axis, int value, uint64_t now_ms);
// Lets go of everything a controller held (it was unplugged).
void PadRemoved(int pad, uint64_t now_ms);
void PadFamilyInUse(PadFamily family);
void PointerMoved(int32_t x, int32_t y, uint64_t now_ms);
// A left click or a tap at game pixels; returns whether it hit a target. A written prompt that
// names a key the screen reads ("Press Enter to sell") counts as that key's target. A finger
// covers more than a pixel: with `reach` (game pixels, 0 for a mouse) a target smaller than
// reach x reach takes a touch anywhere in that square around its middle, the nearest target
// where such squares meet.
bool PointerClicked(int32_t x, int32_t y, uint64_t now_ms, int32_t reach = 0);
void KeyboardUsed();

// A place in a window of `window_w` x `window_h` (points) to game pixels: the picture fills the
// largest 4:3 rectangle in the middle of the window. False in the black bars beside it.
bool WindowToGamePixels(int window_w, int window_h, double x, double y, int32_t& game_x,
                        int32_t& game_y);

// ---- What the game shows ----
// The picture file last put on the visible surface; "" once the town is flipped over it.
void NoteShownPicture(const std::string& file);
// That file, and a count of the pictures shown, town frames included: what is noted about the
// picture on screen holds while the count stays.
const std::string& ShownPicture();
uint64_t ShownPictureCount();
// How many screens have been shown (town frames after the first not counted): a press made for
// one screen belongs to none after it.
uint64_t ScreensShown();
// Shows `question` (the map keeps a copy) until it is called with nullptr.
void ShowEndQuestion(const EndQuestion* question);
// The question shown, or nullptr.
const EndQuestion* EndQuestionShown();
// Y on a controller: the music on or off. The platform sets its music switch here whenever a
// backend starts; with no handler, Y does nothing.
void SetMusicToggleHandler(std::function<void()> handler);

// ---- Backend side ----
// Whether a device holds `vk` down now; counts as the poll that a short press waits for.
bool SyntheticKeyDown(int vk, uint64_t now_ms);
// Every poll of the game's key loops, so targets follow the keys a screen reads.
void NoteKeyPolled(int vk, uint64_t now_ms);

// ---- State ----
InputDevice LastInputDevice();
PadFamily LastPadFamily();
const char* InputDeviceName(InputDevice device);
// What can be clicked now, caps first in reading order, then added buttons, or the question's
// yes and no while it is shown.
std::vector<InputTarget> CurrentTargets(uint64_t now_ms);
// The keys the screen polls now, in code order; none once its loop has stopped polling.
std::vector<int> KeysRead(uint64_t now_ms);
// Whether the D-pad moves a highlight now rather than walking.
bool HighlightMode(const std::vector<InputTarget>& targets);
// The index into `targets` of the highlighted target, or -1.
int FocusIndex(const std::vector<InputTarget>& targets);
// The pointer's place and whether it should show: it moved lately over something clickable.
bool PointerShouldShow(uint64_t now_ms);
// The index into `targets` of the one under the pointer while the mouse is in use, or -1.
int HoveredTarget(const std::vector<InputTarget>& targets, uint64_t now_ms);
// Bumped whenever something the overlay draws may have changed.
uint64_t InputOverlayGeneration();
// The latest time any device or poll reported, on the clock the backend gives the map.
uint64_t InputClockMs();
// Forgets every device state and note (tests, and a new game).
void ResetInput();

// Exposed for tests: the target nearest to `from` in `heading`, or `from` when there is none.
int NearestTarget(const std::vector<InputTarget>& targets, int from, Heading heading);

}  // namespace platform
