// A small PNG encoder: 8-bit RGB or RGBA, one zlib stream, the Sub filter on every row.
#include "platform/files/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace platform {
namespace {

// PNG stores its integers most significant byte first.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  PutBigEndian(out, static_cast<uint32_t>(size));
  const size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  // The checksum covers the type and the data but not the length, hence starting at type_at.
  const uLong crc = crc32(0L, &out[type_at], static_cast<uInt>(size + 4));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

// `channels` is 3 (the alpha byte ignored) or 4. Empty when the pixels do not make a picture.
std::vector<uint8_t> PngBytes(int32_t width, int32_t height, const std::vector<uint32_t>& rgba,
                              int channels) {
  // Checked so that every read below stays within rgba.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height) return {};
  // Each row starts with its filter byte.
  const size_t row_bytes = static_cast<size_t>(width) * channels + 1;
  std::vector<uint8_t> raw(row_bytes * height);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = &raw[row_bytes * y];
    row[0] = 1;  // Sub filter: neighbours in flat art differ little
    // Zero to the left of the first pixel, so that pixel is stored as it is.
    uint8_t previous[4] = {0, 0, 0, 0};
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t pixel = rgba[static_cast<size_t>(y) * width + x];
      // Red from bits 16 to 23, green from 8 to 15, blue from 0 to 7 and alpha from 24 to 31; with
      // three channels the alpha byte is never read.
      const uint8_t bytes[4] = {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24)};
      for (int c = 0; c < channels; ++c) {
        // Example: red 200 then 210 stores 10, while 210 then 200 stores 246, wrapping modulo 256.
        row[1 + x * channels + c] = static_cast<uint8_t>(bytes[c] - previous[c]);
        previous[c] = bytes[c];
      }
    }
  }
  // compressBound gives the worst case, and compress2 sets packed_size to what it wrote, at level
  // 6.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) !=
      Z_OK) {
    return {};
  }
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  // Bit depth 8 and colour type 6 (RGBA) or 2 (RGB), then standard compression, standard filtering
  // and no interlace.
  header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
  PutChunk(out, "IHDR", header.data(), header.size());
  // packed_size, not packed.size(): the vector still has the worst-case length.
  PutChunk(out, "IDAT", packed.data(), packed_size);
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& out) {
  // An empty encoding means the picture failed, and no file is created for it.
  if (out.empty()) return false;
  // The file is closed by fclose on every return.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  return std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
}

}  // namespace

std::vector<uint8_t> EncodePng(int32_t width, int32_t height, const std::vector<uint32_t>& rgba) {
  // Three channels write RGB only, dropping the alpha byte.
  return PngBytes(width, height, rgba, 3);
}

bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<uint32_t>& rgba) {
  return WriteFile(path, PngBytes(width, height, rgba, 3));
}

std::vector<uint8_t> EncodePngWithAlpha(int32_t width, int32_t height,
                                        const std::vector<uint32_t>& argb) {
  return PngBytes(width, height, argb, 4);
}

bool WritePngWithAlpha(const std::string& path, int32_t width, int32_t height,
                       const std::vector<uint32_t>& argb) {
  return WriteFile(path, PngBytes(width, height, argb, 4));
}

}  // namespace platform
