#include "platform/system/system_turn.h"

namespace platform {

// A desktop's window system answers its user whatever the game does.
void LetSystemRespond() {}

}  // namespace platform
