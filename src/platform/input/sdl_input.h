// The SDL side of the player's hands: game controllers (plugged in or pulled out at any time,
// any number, with SDL's own mapping database and the player's SDL_GAMECONTROLLERCONFIG), the
// mouse and touch, all fed into the input map; and the mouse pointer, shown while it moves over
// something to click and hidden otherwise.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

namespace platform {

class SdlDevices {
 public:
  SdlDevices() = default;
  SdlDevices(const SdlDevices&) = delete;
  SdlDevices& operator=(const SdlDevices&) = delete;
  ~SdlDevices() { Stop(); }

  // Before SDL_Init: taps should not also arrive as mouse clicks.
  static void SetHints();
  // Starts the controller subsystem; a failure leaves the keyboard and mouse working.
  void Start();
  void Stop();
  // Takes one event; returns whether it was the player's input.
  bool HandleEvent(const SDL_Event& event);
  // Shows or hides the pointer as the screen asks.
  void UpdatePointer();
  // Feeds the left sticks' positions that came without an event (see the definition).
  void CatchUpSticks();

 private:
  struct Opened {
    SDL_GameController* controller = nullptr;
    int slot = 0;
    int stick_x = 0;  // the left stick as last fed to the input map
    int stick_y = 0;
  };
  void Open(int device_index);
  void Close(SDL_JoystickID id);
  bool ToGamePixels(Uint32 window_id, float x, float y, bool normalised, int32_t& gx,
                    int32_t& gy) const;
  // A finger's square on the picture in the window, in game pixels.
  int32_t FingerReach(Uint32 window_id) const;

  bool started_ = false;
  int cursor_shown_ = -1;
  bool pointer_known_ = false;
  int desktop_x_ = 0;
  int desktop_y_ = 0;
  std::map<SDL_JoystickID, Opened> pads_;
};

}  // namespace platform
