// Where F12 screenshots go: the user's pictures folder as the system names it.
#pragma once

#include <filesystem>

namespace platform {

// One file per platform (pictures_folder*.cpp).
std::filesystem::path PicturesFolder();

}  // namespace platform
