// The browser's tests feed the page a gamepad of their own instead.
#include "platform/input/scripted_pad.h"

namespace platform {

void ServiceScriptedPad() {}

}  // namespace platform
