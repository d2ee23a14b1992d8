// .BMP files read whole into memory, top row first, rows without padding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display.h"

struct BitmapFileHeader {
  uint16_t bfType;
  uint32_t bfSize;
  uint16_t bfReserved1;
  uint16_t bfReserved2;
  uint32_t bfOffBits;
};

struct BitmapInfoHeader {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};

struct BitmapFile {
  BitmapFileHeader file_header{};
  BitmapInfoHeader info_header{};
  PaletteEntry palette[256]{};
  std::unique_ptr<uint8_t[]> pixels;
  // What `pixels` holds, in pixels and bytes per pixel: set by a load, zero without pixels. The
  // headers describe the last file read, which after a refused load may not be these pixels.
  int32_t pixels_width = 0;
  int32_t pixels_height = 0;
  int32_t pixels_depth = 0;
  // The file the pixels were read from, so the window can tell which picture it shows.
  std::string file_name;
};

// The block of pixels a record holds, as the cutting and drawing operations may read it.
struct PictureView {
  const uint8_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bytes_per_pixel = 0;
};
// Records filled by hand (no load) are described by their headers.
PictureView ViewPicture(const BitmapFile& record);

constexpr uint16_t BITMAP_MAGIC = 0x4D42;  // "BM"
constexpr int32_t BITMAP_MAX_SIDE = 16384;

extern BitmapFile shared_picture;

// Reads an uncompressed 8-, 16- or 24-bit .BMP file (24-bit pixels become 16-bit ones) or a
// run-length encoded (RLE8) 8-bit one. After a load biHeight is positive, since the rows are then
// stored top row first.
int32_t LoadBitmapFile(BitmapFile& record, const char* name);
int32_t UnloadBitmapFile(BitmapFile& record);
int32_t FlipBitmapRows(uint8_t* buffer, int32_t row_bytes, int32_t rows);
