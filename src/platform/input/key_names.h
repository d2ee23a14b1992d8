// The names of the game's keys as scripts, key cap files and state dumps spell them.
#pragma once

#include <string>

namespace platform {

// "RETURN", "F3", "NUMPAD0" and so on; nullptr for a key the game does not read.
const char* KeyName(int vk);
// The virtual-key code of such a name, or 0.
int KeyNamed(const std::string& name);

}  // namespace platform
