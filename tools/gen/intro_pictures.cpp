#include "picture_set.h"
namespace gen {
void AddIntroPictures(PictureList&) {}
}  // namespace gen
