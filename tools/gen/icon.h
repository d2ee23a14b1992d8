// The game's desktop icon: the pimp in his hat on a round night-purple badge with a gold rim.
#pragma once

#include <string>
#include <vector>

namespace gen {

// Writes the icon as a square PNG of `size` pixels with a see-through background.
bool WriteIconPng(const std::string& path, int size);
// Writes the icon as a Windows icon file holding one image of each of `sizes`.
bool WriteIconIco(const std::string& path, const std::vector<int>& sizes);

}  // namespace gen
