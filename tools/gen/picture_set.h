// Every picture the generator makes, by file name, in the order they are written.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace gen {

struct NamedPicture {
  std::string file;
  Canvas canvas;
};
using PictureList = std::vector<NamedPicture>;

void AddIntroPictures(PictureList& out);
void AddScreenPictures(PictureList& out);
// The controls pictures drawn for a game controller and for the web page's touch pad.
void AddPadPictures(PictureList& out);
void AddSprites(PictureList& out);
void AddTownPicture(PictureList& out);
// What lies around the town picture, at its scale, for the window to show past its edges.
void AddTownSurroundings(PictureList& out);
Canvas DrawTownSurroundings();
// The town picture alone, with what each of its pixels shows underfoot.
Canvas DrawTown();
// Where hoe n's number sign stands on the town picture: at the top left of her place.
Box HoeSignBox(int number);

// A deterministic hash of a pixel position, for textures and scattered details.
inline uint32_t Hash(int x, int y, uint32_t seed = 0) {
  uint32_t h =
      uint32_t(x) * 0x9E3779B1u ^ (uint32_t(y) + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Frames the cells of a sprite sheet: background 255, one-pixel lines around and between cells.
Canvas SheetTemplate(int frame_width, int frame_height, int frames, uint8_t line_color);
// Copies a frame into cell `index` of a sheet made by SheetTemplate.
void PlaceFrame(Canvas& sheet, const Canvas& frame, int index);

}  // namespace gen
