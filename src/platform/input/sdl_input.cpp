/*
 * Turns SDL's controller, mouse, touch and keyboard events into calls on the input map, and shows
 * or hides the system pointer. HandleEvent takes each event. Device added and removed events open
 * and close controllers in pads_, which maps each SDL instance id to its controller, a player slot
 * and the left stick as last fed. Button and stick events go out under that slot, and mouse and
 * finger positions pass through ToGamePixels onto the picture. CatchUpSticks feeds any stick value
 * that SDL's polled state holds but pads_ does not. Stop closes every opened controller and quits
 * the subsystem.
 */
#include "platform/input/sdl_input.h"

#include <cstdio>

#include "platform/input/finger_reach.h"
#include "platform/input/input_map.h"

namespace platform {
namespace {

// Triggers are axes in SDL, not buttons. Stick clicks, the guide button and the other extra
// buttons return false, so HandleEvent drops them as not the player's input.
bool PadButtonOf(Uint8 sdl_button, PadButton& button) {
  switch (sdl_button) {
    case SDL_CONTROLLER_BUTTON_A:
      button = PadButton::A;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      button = PadButton::B;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      button = PadButton::X;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      button = PadButton::Y;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      button = PadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      button = PadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      button = PadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      button = PadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      button = PadButton::DpadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      button = PadButton::DpadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      button = PadButton::DpadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      button = PadButton::DpadRight;
      return true;
    default:
      return false;
  }
}

// Every type other than the three PlayStation types counts as Xbox, including unknown and virtual
// pads.
PadFamily FamilyOf(SDL_GameController* controller) {
  switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return PadFamily::PlayStation;
    default:
      return PadFamily::Xbox;
  }
}

}  // namespace

// Without this hint SDL also sends mouse events made from touches, so one tap could reach the
// input map twice.
void SdlDevices::SetHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

void SdlDevices::Start() {
  // SDL reads SDL_GAMECONTROLLERCONFIG itself when the subsystem starts; pads already plugged
  // in arrive as SDL_CONTROLLERDEVICEADDED events like those plugged in later.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "corvellan: controllers cannot be used: %s\n", SDL_GetError());
    return;
  }
  // Stop quits the subsystem only when this was set, so a failed start never meets an unmatched
  // quit.
  started_ = true;
}

void SdlDevices::Stop() {
  // Unlike Close, this sends no PadRemoved to the input map.
  for (auto& [id, opened] : pads_) SDL_GameControllerClose(opened.controller);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

void SdlDevices::Open(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // An instance already in pads_ is not opened a second time.
  if (pads_.count(id)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) {
    std::fprintf(stderr, "corvellan: cannot open a controller: %s\n", SDL_GetError());
    return;
  }
  const auto taken = [this](int slot) {
    for (const auto& [other, opened] : pads_) {
      if (opened.slot == slot) return true;
    }
    return false;
  };
  // Takes the lowest slot no open pad holds, so a pad plugged in after another was pulled out
  // fills the gap. With pads in slots 0 and 2, the next pad gets 1. When all kMaxPads slots are
  // taken, the loop stops at kMaxPads - 1 and that pad shares it.
  int slot = 0;
  while (slot + 1 < kMaxPads && taken(slot)) ++slot;  // beyond eight, pads share the last slot
  pads_[id] = Opened{controller, slot};
}

void SdlDevices::Close(SDL_JoystickID id) {
  const auto found = pads_.find(id);
  if (found == pads_.end()) return;
  // The input map hears of the removal first. Erasing the entry then frees its slot for the next
  // pad that opens.
  PadRemoved(found->second.slot, SDL_GetTicks64());
  SDL_GameControllerClose(found->second.controller);
  pads_.erase(found);
}

// Returns false when no window can be found or the window has no size, and the event then moves
// nothing. A finger gives fractions of the window (normalised), so 0.5, 0.25 in an 800x600 window
// becomes 400, 150 before the 4:3 mapping.
bool SdlDevices::ToGamePixels(Uint32 window_id, float x, float y, bool normalised, int32_t& gx,
                              int32_t& gy) const {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  // An unknown window id falls back to the window under the mouse.
  if (!window) window = SDL_GetMouseFocus();
  if (!window) return false;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return false;
  if (normalised) {
    x *= static_cast<float>(w);
    y *= static_cast<float>(h);
  }
  // The picture is the largest 4:3 rectangle in the window, centred, as the presenter draws it.
  return WindowToGamePixels(w, h, x, y, gx, gy);
}

int32_t SdlDevices::FingerReach(Uint32 window_id) const {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  if (!window) window = SDL_GetMouseFocus();
  int w = 0;
  int h = 0;
  // With no window, w and h stay 0 and are passed on as they are.
  if (window) SDL_GetWindowSize(window, &w, &h);
  return FingerReachGamePixels(w, h);
}

// A click or tap that misses the picture still returns true. Device changes, unmapped buttons,
// other axes, unmoved pointers and touch-made mouse events return false.
bool SdlDevices::HandleEvent(const SDL_Event& event) {
  const uint64_t now = SDL_GetTicks64();
  int32_t x = 0;
  int32_t y = 0;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      return false;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto found = pads_.find(event.cbutton.which);
      PadButton button;
      if (found == pads_.end() || !PadButtonOf(event.cbutton.button, button)) return false;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      // Only a press, never a release, tells the input map which family of pad is in use.
      if (down) PadFamilyInUse(FamilyOf(found->second.controller));
      PadButtonChanged(found->second.slot, button, down, now);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto found = pads_.find(event.caxis.which);
      if (found == pads_.end()) return false;
      // The value is stored before it is fed, so that CatchUpSticks does not send it a second
      // time.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        found->second.stick_x = event.caxis.value;
        PadStickMoved(found->second.slot, StickAxis::LeftX, event.caxis.value, now);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        found->second.stick_y = event.caxis.value;
        PadStickMoved(found->second.slot, StickAxis::LeftY, event.caxis.value, now);
      } else {
        return false;
      }
      return true;
    }
    case SDL_KEYDOWN:
      // Only the fact that the keyboard is in use is passed on here, and key repeats do not count.
      if (!event.key.repeat) KeyboardUsed();
      return true;
    case SDL_MOUSEMOTION:
      // Touch-made motion is dropped, since the finger events stand for the touch.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      {
        // Only a hand on the mouse counts: a window appearing, moving or growing under a resting
        // pointer reports motion too, but the pointer's place on the desktop stays.
        int gx = 0;
        int gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        // The first motion event only records the desktop position, so it never counts as a move.
        // Each later event counts only if the global position differs from the last one seen.
        const bool moved = pointer_known_ && (gx != desktop_x_ || gy != desktop_y_);
        pointer_known_ = true;
        desktop_x_ = gx;
        desktop_y_ = gy;
        if (!moved) return false;
      }
      if (ToGamePixels(event.motion.windowID, static_cast<float>(event.motion.x),
                       static_cast<float>(event.motion.y), false, x, y)) {
        PointerMoved(x, y, now);
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
      // Only the left button clicks. A touch-made click is dropped because SDL_FINGERDOWN delivers
      // the same tap.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      if (ToGamePixels(event.button.windowID, static_cast<float>(event.button.x),
                       static_cast<float>(event.button.y), false, x, y)) {
        PointerClicked(x, y, now);
      }
      return true;
    case SDL_FINGERDOWN:
      if (ToGamePixels(event.tfinger.windowID, event.tfinger.x, event.tfinger.y, true, x, y)) {
        // Unlike a mouse click, a tap carries the finger's square in game pixels.
        PointerClicked(x, y, now, FingerReach(event.tfinger.windowID));
      }
      return true;
    default:
      return false;
  }
}

// The browser's joystick driver reports an axis only when it changes, and SDL takes an axis's
// first report as where it rests, without an event: the first push of a stick that rests at
// exactly 0 would be lost. SDL's state has the push all the same.
void SdlDevices::CatchUpSticks() {
  const uint64_t now = SDL_GetTicks64();
  for (auto& [id, opened] : pads_) {
    const int x = SDL_GameControllerGetAxis(opened.controller, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(opened.controller, SDL_CONTROLLER_AXIS_LEFTY);
    // A value that an event has already fed matches opened.stick_x, so it is not sent twice.
    if (x != opened.stick_x) {
      opened.stick_x = x;
      PadStickMoved(opened.slot, StickAxis::LeftX, x, now);
    }
    if (y != opened.stick_y) {
      opened.stick_y = y;
      PadStickMoved(opened.slot, StickAxis::LeftY, y, now);
    }
  }
}

void SdlDevices::UpdatePointer() {
  // cursor_shown_ starts at -1, which matches neither SDL_ENABLE nor SDL_DISABLE, so the first
  // call always sets the cursor.
  const int wanted = PointerShouldShow(SDL_GetTicks64()) ? SDL_ENABLE : SDL_DISABLE;
  if (wanted == cursor_shown_) return;
  SDL_ShowCursor(wanted);
  cursor_shown_ = wanted;
}

}  // namespace platform
