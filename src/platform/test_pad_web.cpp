// The browser's tests feed the page a gamepad of their own instead.
#include "platform/test_pad.h"

namespace platform {

void ServiceTestPad() {}

}  // namespace platform
