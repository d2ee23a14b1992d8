#include "platform/input/scripted_pad.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/files/plain_file.h"

namespace platform {
namespace {

struct PluggedPad {
  SDL_Joystick* joystick = nullptr;  // null while pulled out
  SDL_JoystickID instance = -1;
  Uint8 hat = SDL_HAT_CENTERED;  // the directions held on its hat, for mappings that use one
};

constexpr int kPads = 4;

struct ScriptedPad {
  bool started = false;
  std::string file;     // empty when the test mode is off
  long read_up_to = 0;  // bytes of the file already followed
  int line_number = 0;
  PluggedPad pads[kPads];
  // A pad just plugged in: the lines after it wait until the game has opened it, since a
  // button pressed before that reaches SDL's state but never the game as a press.
  SDL_JoystickID awaiting_open = -1;
  uint64_t awaiting_since_ms = 0;
};

ScriptedPad& Pad() {
  static ScriptedPad pad;
  return pad;
}

const char* TypeName(SDL_GameControllerType type) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
      return "Xbox 360";
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return "Xbox One";
    case SDL_CONTROLLER_TYPE_PS3:
      return "PS3";
    case SDL_CONTROLLER_TYPE_PS4:
      return "PS4";
    case SDL_CONTROLLER_TYPE_PS5:
      return "PS5";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
      return "Switch Pro";
    case SDL_CONTROLLER_TYPE_VIRTUAL:
      return "virtual";
    default:
      return "other";
  }
}

// Tells what SDL makes of the pad, as the game's own event loop would see it.
int WatchControllerEvents(void*, SDL_Event* event) {
  switch (event->type) {
    case SDL_CONTROLLERDEVICEADDED: {
      const int index = event->cdevice.which;
      const char* name = SDL_GameControllerNameForIndex(index);
      std::fprintf(stderr, "test pad: controller added: %s (%s)\n", name ? name : "?",
                   TypeName(SDL_GameControllerTypeForIndex(index)));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      std::fprintf(stderr, "test pad: controller removed\n");
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      std::fprintf(stderr, "test pad: button %s %s\n",
                   SDL_GameControllerGetStringForButton(
                       static_cast<SDL_GameControllerButton>(event->cbutton.button)),
                   event->type == SDL_CONTROLLERBUTTONDOWN ? "down" : "up");
      break;
    default:
      break;
  }
  std::fflush(stderr);
  return 1;
}

void Refuse(const ScriptedPad& test, const std::string& line, const char* why) {
  std::fprintf(stderr, "test pad: line %d refused (%s): %s\n", test.line_number, why, line.c_str());
}

void Attach(ScriptedPad& test, PluggedPad& pad, const std::string& kind, const std::string& line) {
  if (pad.joystick) return Refuse(test, line, "this pad is attached already");
  if (!kind.empty() && kind != "xbox" && kind != "ps4") return Refuse(test, line, "unknown kind");
  SDL_VirtualJoystickDesc description;
  SDL_zero(description);
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  description.naxes = SDL_CONTROLLER_AXIS_MAX;
  description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  description.nhats = 1;
  const bool ps4 = kind == "ps4";
  description.vendor_id = ps4 ? 0x054c : 0x045e;   // Sony, Microsoft
  description.product_id = ps4 ? 0x09cc : 0x028e;  // DualShock 4, Xbox 360 pad
  description.name = ps4 ? "Corvellan test pad (PS4)" : "Corvellan test pad (Xbox 360)";
  const int index = SDL_JoystickAttachVirtualEx(&description);
  if (index < 0) {
    std::fprintf(stderr, "test pad: cannot attach: %s\n", SDL_GetError());
    return;
  }
  // Held open here only to move its buttons and axes: opening it as a controller is the game's.
  pad.joystick = SDL_JoystickOpen(index);
  if (!pad.joystick) {
    std::fprintf(stderr, "test pad: cannot open it: %s\n", SDL_GetError());
    SDL_JoystickDetachVirtual(index);
    return;
  }
  pad.instance = SDL_JoystickInstanceID(pad.joystick);
  pad.hat = SDL_HAT_CENTERED;
  test.awaiting_open = pad.instance;
  test.awaiting_since_ms = SDL_GetTicks64();
}

int DeviceIndex(SDL_JoystickID instance) {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == instance) return index;
  }
  return -1;
}

// How the mapping SDL chose for the pad (its own for a virtual pad, or its database's entry for
// the pad's vendor and product) reaches a control named as in mappings ("a", "dpleft", "leftx"):
// "b3" (button 3), "h0.8" (hat 0, left), "a1", "+a1", "-a1" or "a1~" (axis 1, inverted); empty
// when the mapping has no such control.
std::string Binding(const PluggedPad& pad, const std::string& name) {
  const int index = DeviceIndex(pad.instance);
  char* mapping = index >= 0 ? SDL_GameControllerMappingForDeviceIndex(index) : nullptr;
  if (!mapping) return "";
  const std::string text = "," + std::string(mapping) + ",";
  SDL_free(mapping);
  const std::string field = "," + name + ":";
  size_t at = text.find(field);
  if (at == std::string::npos) return "";
  at += field.size();
  return text.substr(at, text.find(',', at) - at);
}

// Moves the raw control behind `binding` so that the controller reads `value`: 0 or 1 for a
// button, -32768 to 32767 for an axis. False when the binding is of a kind not understood.
bool MoveControl(PluggedPad& pad, const std::string& binding, bool for_button, int value) {
  int number = 0;
  int mask = 0;
  if (std::sscanf(binding.c_str(), "b%d", &number) == 1) {
    return SDL_JoystickSetVirtualButton(pad.joystick, number, value != 0 ? 1 : 0) == 0;
  }
  if (std::sscanf(binding.c_str(), "h%d.%d", &number, &mask) == 2) {
    pad.hat = static_cast<Uint8>(value != 0 ? pad.hat | mask : pad.hat & ~mask);
    return SDL_JoystickSetVirtualHat(pad.joystick, number, pad.hat) == 0;
  }
  const char sign = binding.empty() ? ' ' : binding[0];
  const std::string axis = sign == '+' || sign == '-' ? binding.substr(1) : binding;
  if (std::sscanf(axis.c_str(), "a%d", &number) != 1) return false;
  const bool inverted = axis.back() == '~';
  int raw = value;
  if (for_button) raw = value == 0 ? 0 : (sign == '-' ? -32768 : 32767);
  if (inverted) raw = -1 - raw;
  return SDL_JoystickSetVirtualAxis(pad.joystick, number, static_cast<Sint16>(raw)) == 0;
}

void Detach(ScriptedPad& test, PluggedPad& pad, const std::string& line) {
  if (!pad.joystick) return Refuse(test, line, "this pad is not attached");
  const int index = DeviceIndex(pad.instance);
  if (index >= 0) SDL_JoystickDetachVirtual(index);
  SDL_JoystickClose(pad.joystick);
  pad.joystick = nullptr;
  pad.instance = -1;
}

void Follow(ScriptedPad& test, const std::string& line) {
  std::istringstream words(line);
  std::string command, name, rest;
  words >> command;
  int number = 1;
  if (command.size() == 1 && command[0] >= '1' && command[0] < '1' + kPads) {
    number = command[0] - '0';
    words >> command;
  }
  words >> name;
  PluggedPad& pad = test.pads[number - 1];
  if (command == "attach" || command == "detach") {
    if (words >> rest || (command == "detach" && !name.empty())) {
      return Refuse(test, line, "too many words");
    }
    return command == "attach" ? Attach(test, pad, name, line) : Detach(test, pad, line);
  }
  if (command == "down" || command == "up") {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID || (words >> rest)) {
      return Refuse(test, line, "unknown button");
    }
    if (!pad.joystick) return Refuse(test, line, "this pad is not attached");
    if (!MoveControl(pad, Binding(pad, SDL_GameControllerGetStringForButton(button)), true,
                     command == "down" ? 1 : 0)) {
      Refuse(test, line, "the pad's mapping has no such button");
    }
    return;
  }
  if (command == "axis") {
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    long value = 0;
    if (axis == SDL_CONTROLLER_AXIS_INVALID || !(words >> value) || value < -32768 ||
        value > 32767 || (words >> rest)) {
      return Refuse(test, line, "unknown axis or value");
    }
    if (!pad.joystick) return Refuse(test, line, "this pad is not attached");
    if (!MoveControl(pad, Binding(pad, SDL_GameControllerGetStringForAxis(axis)), false,
                     static_cast<int>(value))) {
      Refuse(test, line, "the pad's mapping has no such axis");
    }
    return;
  }
  Refuse(test, line, "unknown command");
}

// The next complete line after what was followed already; false when none has been written yet.
bool NextLine(ScriptedPad& pad, std::string& line) {
  std::FILE* file = OpenPlainFile(pad.file.c_str());
  if (!file) return false;
  bool complete = false;
  if (std::fseek(file, pad.read_up_to, SEEK_SET) == 0) {
    line.clear();
    int c;
    while ((c = std::fgetc(file)) != EOF) {
      if (c == '\n') {
        complete = true;
        break;
      }
      line.push_back(static_cast<char>(c));
    }
  }
  std::fclose(file);
  if (!complete) return false;
  pad.read_up_to += static_cast<long>(line.size()) + 1;
  pad.line_number++;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void Start(ScriptedPad& pad) {
  pad.started = true;
  // Copied at once: on some systems the next SDL_getenv reuses the memory of the last.
  const char* file = SDL_getenv("CORVELLAN_TEST_PAD");
  if (!file || !*file) return;
  pad.file = file;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "test pad: no controllers: %s\n", SDL_GetError());
    pad.file.clear();
    return;
  }
  SDL_AddEventWatch(WatchControllerEvents, nullptr);
  std::fprintf(stderr, "test pad: following %s\n", pad.file.c_str());
}

}  // namespace

void ServiceScriptedPad() {
  ScriptedPad& pad = Pad();
  if (!pad.started) Start(pad);
  if (pad.file.empty()) return;
  if (pad.awaiting_open >= 0) {
    constexpr uint64_t kLongestWaitForOpenMs = 3000;  // a game that never opens it: go on
    if (!SDL_GameControllerFromInstanceID(pad.awaiting_open) &&
        SDL_GetTicks64() - pad.awaiting_since_ms < kLongestWaitForOpenMs) {
      return;
    }
    pad.awaiting_open = -1;
  }
  std::string line;
  while (NextLine(pad, line)) {
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    Follow(pad, line);
    return;  // one change for each look at the events
  }
}

}  // namespace platform
