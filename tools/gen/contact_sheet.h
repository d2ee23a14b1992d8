// One PNG showing every picture at a reduced size with its file name, for reviewing the art.
#pragma once

#include <string>

#include "picture_set.h"

namespace gen {

bool WriteContactSheet(const std::string& path, const PictureList& pictures);
// A single picture as a PNG through the common palette, at `scale` times its size.
bool WritePicturePng(const std::string& path, const Canvas& canvas, int scale = 1);

}  // namespace gen
