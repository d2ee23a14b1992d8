/*
 * Keeps a pointer to the engine's description of the visible surface and converts that or any
 * other such record into packed ARGB pixels through its palette.
 */
#include "platform/present/display_source.h"

#include <cstddef>

#include "platform/present/colour_convert.h"

namespace platform {
namespace {

// Not owned: the record must stay alive while it is set here.
const DisplaySource* display_source = nullptr;

}  // namespace

void SetDisplaySource(const DisplaySource* source) {
  display_source = source;
}
const DisplaySource* GetDisplaySource() {
  return display_source;
}

std::vector<uint32_t> VisibleSurfaceArgb(int32_t* width, int32_t* height) {
  *width = *height = 0;
  // Before a source is set the result is empty, with a size of 0 by 0.
  if (!display_source) return {};
  return SourceArgb(*display_source, width, height);
}

std::vector<uint32_t> SourceArgb(const DisplaySource& source, int32_t* width, int32_t* height) {
  *width = *height = 0;
  // A record without pixels or palette gives an empty result and 0 by 0.
  if (!source.pixels || !source.palette_rgbx) return {};
  ColourTable colours;
  BuildColourTable(source.palette_rgbx, colours);
  // The destination pitch equals the width, so the rows are packed without gaps.
  std::vector<uint32_t> argb(static_cast<size_t>(source.width) * source.height);
  ConvertToArgb(source.pixels, source.pitch, source.width, source.height, colours, argb.data(),
                source.width);
  *width = source.width;
  *height = source.height;
  return argb;
}

}  // namespace platform
