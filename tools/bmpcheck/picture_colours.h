// A loaded picture turned into the colours a player would see.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bitmap_file.h"

// The bit count the file stores its pixels with (the loader reports 24-bit files as 16-bit
// once converted), or 0 when the file's header cannot be read.
int32_t StoredBitCount(const std::string& path);

// The record's pixels as 0xAARRGGBB, row-major, top row first: 8-bit pixels through the
// record's palette, 16-bit ones as 5.5.5. A 24-bit file is read again from `path` in full
// colour; every pixel so read must pack to the loader's 5.5.5 pixel, or `error` says where
// they part and the result is empty.
std::vector<uint32_t> PictureColours(const BitmapFile& record, const std::string& path,
                                     int32_t stored_bits, std::string& error);
