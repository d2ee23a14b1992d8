// Reads back the PNG files our writer makes (8-bit RGB, one IDAT, None or Sub row filters), so
// tests can look at the pixels a tool wrote.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PngPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row-major
};

// Reads four bytes most significant first, as PNG stores lengths and sizes: 00 00 01 00 gives 256.
inline uint32_t PngBigEndian(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

// Walks the chunks after the 8-byte signature, gathers every IDAT's data, inflates it with zlib
// and undoes each row's filter; false on a short or overrunning chunk, a depth other than 8, a
// colour type other than 2, or a bad inflate.
inline bool ReadOurPng(const std::string& path, PngPicture& picture) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (file.size() < 8) return false;
  std::vector<uint8_t> packed;
  // Each chunk is length, type, data and CRC: 12 bytes plus its data.
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = PngBigEndian(&file[at]);
    if (at + 12 + length > file.size()) return false;
    const std::string type(file.begin() + at + 4, file.begin() + at + 8);
    const uint8_t* data = &file[at + 8];
    if (type == "IHDR") {
      picture.width = static_cast<int32_t>(PngBigEndian(data));
      picture.height = static_cast<int32_t>(PngBigEndian(data + 4));
      if (data[8] != 8 || data[9] != 2) return false;
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data, data + length);
    }
    at += 12 + length;
  }
  // A filter byte, then three bytes per pixel: width 5 gives 16.
  const size_t row_bytes = static_cast<size_t>(picture.width) * 3 + 1;
  std::vector<uint8_t> raw(row_bytes * picture.height);
  uLongf raw_size = static_cast<uLongf>(raw.size());
  // The buffer is sized exactly, so the size check refuses a stream that inflates to fewer bytes.
  if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      raw_size != raw.size()) {
    return false;
  }
  picture.rgb.assign(static_cast<size_t>(picture.width) * picture.height, 0);
  for (int32_t y = 0; y < picture.height; ++y) {
    uint8_t* row = &raw[row_bytes * y];
    if (row[0] > 1) return false;
    for (size_t i = 1; i < row_bytes; ++i) {
      // Sub adds the same channel of the pixel to the left, already decoded because bytes go in
      // order: stored 10 then 5 give 10 and 15.
      if (row[0] == 1 && i > 3) row[i] = static_cast<uint8_t>(row[i] + row[i - 3]);
    }
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint8_t* rgb = &row[1 + x * 3];
      picture.rgb[static_cast<size_t>(y) * picture.width + x] =
          uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
    }
  }
  return true;
}
