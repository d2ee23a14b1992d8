// The game's desktop icon: the pimp in his hat on a round night-purple badge with a gold rim.
#pragma once

#include <string>

namespace gen {

// Writes the icon as a square PNG of `size` pixels with a see-through background.
bool WriteIconPng(const std::string& path, int size);

}  // namespace gen
