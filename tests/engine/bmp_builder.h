// Builds .BMP files byte by byte, so the loader's tests control every header field.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct BmpSpec {
  int32_t width = 0;
  int32_t height = 0;  // negative: rows stored top row first
  uint16_t bits = 8;
  uint32_t info_bytes = 40;
  uint32_t compression = 0;
  int32_t colours = 256;     // palette entries written (8-bit files)
  uint32_t clr_used = 0;     // as stored in the header
  int32_t size_image = -1;   // -1: the true size of the pixel data
  uint32_t extra_gap = 0;    // bytes between the palette and the pixel data
  bool write_masks = false;  // three DWORD masks after a 40-byte header
  uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  uint16_t magic = 0x4D42;
  // Unpadded rows of bytes, top row first; padding and row order are the builder's job.
  std::vector<std::vector<uint8_t>> rows;
  // When not empty, stored as the pixel data instead of the rows (a run-length stream).
  std::vector<uint8_t> stream;
  // Palette as stored: blue, green, red, reserved.
  std::vector<uint8_t> quads;
};

inline void PutU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

inline std::vector<uint8_t> BuildBmp(const BmpSpec& spec) {
  const uint32_t stored_width = spec.width > 0 ? static_cast<uint32_t>(spec.width) : 0;
  const uint32_t row_bytes = (stored_width * spec.bits + 31) / 32 * 4;
  const uint32_t rows = static_cast<uint32_t>(spec.height < 0 ? -spec.height : spec.height);
  const uint32_t data_bytes =
      spec.stream.empty() ? row_bytes * rows : static_cast<uint32_t>(spec.stream.size());
  const uint32_t palette_bytes = spec.bits == 8 ? static_cast<uint32_t>(spec.colours) * 4 : 0;
  const uint32_t mask_bytes = spec.write_masks ? 12 : 0;
  const uint32_t offset = 14 + spec.info_bytes + mask_bytes + palette_bytes + spec.extra_gap;

  std::vector<uint8_t> out;
  PutU16(out, spec.magic);
  PutU32(out, offset + data_bytes);
  PutU32(out, 0);
  PutU32(out, offset);
  PutU32(out, spec.info_bytes);
  if (spec.info_bytes == 12) {  // the old OS/2 core header
    PutU16(out, static_cast<uint32_t>(spec.width));
    PutU16(out, static_cast<uint32_t>(spec.height));
    PutU16(out, 1);
    PutU16(out, spec.bits);
  } else {
    PutU32(out, static_cast<uint32_t>(spec.width));
    PutU32(out, static_cast<uint32_t>(spec.height));
    PutU16(out, 1);
    PutU16(out, spec.bits);
    PutU32(out, spec.compression);
    PutU32(out, spec.size_image < 0 ? data_bytes : static_cast<uint32_t>(spec.size_image));
    PutU32(out, 2835);
    PutU32(out, 2835);
    PutU32(out, spec.clr_used);
    PutU32(out, 0);
    if (spec.info_bytes > 40) {
      for (uint32_t mask : spec.masks) PutU32(out, mask);
      while (out.size() < 14 + spec.info_bytes) out.push_back(0);
    }
  }
  if (spec.write_masks) {
    for (uint32_t mask : spec.masks) PutU32(out, mask);
  }
  for (uint32_t i = 0; i < palette_bytes; ++i) {
    out.push_back(i < spec.quads.size() ? spec.quads[i] : static_cast<uint8_t>(i / 4));
  }
  out.resize(out.size() + spec.extra_gap, 0xEE);
  if (!spec.stream.empty()) {
    out.insert(out.end(), spec.stream.begin(), spec.stream.end());
    return out;
  }
  for (uint32_t r = 0; r < rows; ++r) {
    const uint32_t logical = spec.height < 0 ? r : rows - 1 - r;
    std::vector<uint8_t> row =
        logical < spec.rows.size() ? spec.rows[logical] : std::vector<uint8_t>();
    row.resize(row_bytes, 0xCC);  // padding bytes the loader must skip
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

inline std::string WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}
