// The visible 8-bit surface that the backends present, as the engine describes it to them.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The visible 8-bit surface and its palette (256 entries of r, g, b, flags). The engine keeps
// this record up to date (after a flip the pixel pointer may change). `generation` names the
// picture: it takes a new value after every change of the visible pixels or palette, except that
// a picture made exactly as the one before it may get that one's value again; `drawn` counts
// every drawing, a repeat of the same picture too. Backends present lazily when the game waits
// and the generation moved.
struct DisplaySource {
  const uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  int32_t width = 0;
  int32_t height = 0;
  const uint8_t* palette_rgbx = nullptr;  // 256 x 4 bytes
  uint64_t generation = 0;
  uint64_t drawn = 0;
};
void SetDisplaySource(const DisplaySource* source);
const DisplaySource* GetDisplaySource();
// The visible surface through its palette as 0xFFRRGGBB pixels (empty before a display exists).
std::vector<uint32_t> VisibleSurfaceArgb(int32_t* width, int32_t* height);
// The same of any such picture.
std::vector<uint32_t> SourceArgb(const DisplaySource& source, int32_t* width, int32_t* height);

}  // namespace platform
