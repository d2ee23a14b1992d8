// .BMP files read whole into memory, top row first, rows without padding.
#pragma once

#include <cstdint>
#include <memory>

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
};

constexpr uint16_t BITMAP_MAGIC = 0x4D42;  // "BM"
constexpr int32_t BITMAP_MAX_SIDE = 16384;

extern BitmapFile shared_picture;

int32_t LoadBitmapFile(BitmapFile& record, const char* name);
int32_t UnloadBitmapFile(BitmapFile& record);
int32_t FlipBitmapRows(uint8_t* buffer, int32_t row_bytes, int32_t rows);
