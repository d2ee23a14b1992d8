#include "picture_set.h"
namespace gen {
void AddScreenPictures(PictureList&) {}
}  // namespace gen
