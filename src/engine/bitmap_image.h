// Plain blocks of pixels cut from a loaded picture and copied into a locked pixel area.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/bitmap_file.h"

constexpr int32_t IMAGE_LOADED = 0x80;

struct BitmapImage {
  int32_t status = 0;
  int32_t flags = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t size_bytes = 0;
  int32_t bits_per_pixel = 0;
  std::unique_ptr<uint8_t[]> pixels;
};

int32_t CreateBitmapImage(BitmapImage* image, int32_t x, int32_t y, int32_t width, int32_t height,
                          int32_t bits_per_pixel);
int32_t LoadBitmapImage(BitmapImage* image, const BitmapFile& picture, int32_t column, int32_t row);
// `destination_width` and `destination_height` bound the area written: the image is clipped to it.
int32_t DrawBitmapImage(BitmapImage* image, uint8_t* destination, int32_t pitch,
                        int32_t destination_width = 800, int32_t destination_height = 600);
int32_t DestroyBitmapImage(BitmapImage* image);
// Shows shared_picture's top-left 800 x 600 pixels on the visible surface with its palette. The
// record is scratch; a picture that failed to load leaves the screen as it was.
void ShowPicture(BitmapImage* image);
